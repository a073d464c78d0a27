#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/BLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/EngineFixture.h"
#include "ui/board/GameDataBoardSO.h"
#include "ui/board/WindowBoardManager.h"

namespace bingo::testing {

// One line that went through the logging front door.
struct LogLine {
    ELogLevel level;
    std::string text;
};

// An engine whose built-in resources are the shipped board window template and board data, and a
// small language table of the test's own; the scene holds "UIRoot" (a 1920 x 1080 canvas taking ray
// casts), "UICamera" and an event system. The shell's statics start clean and are cleared again
// after the test.
class BoardFixture : public EngineFixture {
protected:
    BoardFixture();
    void TearDown() override;

    engine::GameObject& UIRoot() { return *uiRoot_; }
    engine::ui::EventSystem& Events() { return *events_; }
    const std::filesystem::path& Builtin() const { return builtin_; }
    // Writes a built-in resource file (a path under the built-in folder).
    void WriteBuiltin(const std::string& relative, const std::string& text) const;

    const std::vector<LogLine>& LogLines() const { return logLines_; }
    int CountLog(const std::string& fragment) const;
    bool Logged(const std::string& text) const;

    // Board data from JSON text.
    static std::shared_ptr<const GameDataBoardSO> Data(const std::string& json);

private:
    std::filesystem::path builtin_;
    std::vector<LogLine> logLines_;
    engine::GameObject* uiRoot_ = nullptr;
    engine::ui::EventSystem* events_ = nullptr;
};

}  // namespace bingo::testing

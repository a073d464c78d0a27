#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/EmbeddedServer.h"
#include "app/ScriptedPlayer.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/SimulatedVessaSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mutex.h"
#include "tests/support/TempDir.h"
#include "ui/board/BoardType.h"

namespace bingo::testing {

// The whole start-up in this process: the embedded development server over the build's content
// folder, the built-in settings pointed at it, the simulated platform SDK, the program's first scene,
// and an engine on a manual clock that the test runs frame by frame (60 per second). Plan faults on
// `Server()` before `Launch`. Every process-wide state starts and ends clean.
class StartupFixture : public ::testing::Test {
protected:
    using SdkOperation = android::SimulatedVessaSdk::Operation;

    StartupFixture();
    ~StartupFixture() override;
    void TearDown() override;

    app::EmbeddedServer& Server() { return server_; }
    android::SimulatedVessaSdk& Sdk() { return *sdk_; }
    engine::Engine& Engine() { return *engine_; }
    const std::filesystem::path& DataDir() const { return data_.Path(); }

    // Starts the program's engine and scene; `dataDir` other than the default reuses a cache.
    void Launch(const std::optional<std::filesystem::path>& dataDir = std::nullopt);
    // Ends the program as quitting would, keeping the server and the data folder.
    void Quit();
    // Runs frames until `done` holds, letting the server and the SDK answer between frames, and
    // accepting the terms as the program's scripted player does unless told not to; false when it
    // does not hold within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000);
    void RunFrames(int frames);
    // Runs until the game module reports its systems up in a line at or after `fromLine`; false when
    // it does not within 100 s of game time, which no step may need.
    bool RunToTheGame(int fromLine = 0);
    static constexpr const char* kSystemsInitSuccess = "GameEntity::OnSystemsInitSuccess";

    std::vector<std::string> Lines() const;
    bool Logged(const std::string& line) const;
    int CountLog(const std::string& fragment) const;
    // The index of the first line equal to `line` at or after `from`, or -1.
    int IndexOf(const std::string& line, int from = 0) const;
    // The lines that begin with `prefix`, in order.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const;

    // What the screen showed, each change after the last.
    std::string Screens() const { return screens_.str(); }
    std::optional<BoardType> Board() const;
    bool BoardShown(BoardType type) const { return Board() == type; }
    void PressBoardButton1();

private:
    static void ResetProcessState();

    TempDir data_;
    app::EmbeddedServer server_;
    std::shared_ptr<android::SimulatedVessaSdk> sdk_;
    std::unique_ptr<android::JavaBridge> bridge_;
    std::unique_ptr<engine::Engine> engine_;
    std::ostringstream screens_;
    std::ostringstream presses_;
    std::optional<app::ScriptedPlayer> player_;  // a new player per run

protected:
    bool acceptTerms_ = true;
    // When set, the device's system language ("French").
    std::string systemLanguage_;
    // When set, the player's stored language choice (a member name such as "EN"), with which the
    // device's language picks the language table.
    std::optional<std::string> languageChoice_;

private:
    mutable engine::Mutex linesMutex_;
    std::vector<std::string> lines_ BINGO_GUARDED_BY(linesMutex_);
};

}  // namespace bingo::testing

#include "tests/ui/BoardFixture.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "hub/GameEntity.h"
#include "hub/LocalizeAOTSO.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"
#include "sdk/VendorMan.h"
#include "tests/support/UiRootBuilder.h"
#include "ui/view/WindowManager.h"

namespace bingo::testing {

namespace {

void CopyShipped(const std::filesystem::path& to, const std::string& relative) {
    std::filesystem::create_directories((to / relative).parent_path());
    std::filesystem::copy_file(std::filesystem::path(BINGO_DATA_DIR) / relative, to / relative);
}

}  // namespace

BoardFixture::BoardFixture() : builtin_(DataDir() / "builtin") {
    BLog::RegisterCallback([this](ELogLevel level, const std::string& text) {
        logLines_.push_back({level, text});
    });
    CopyShipped(builtin_, "window_board/prefab/window_common_Board.json");
    CopyShipped(builtin_, "data/gamedata_board.json");
    WriteBuiltin("data/lang_en.json",
                 R"({"tid_test_title": "Connection lost", "tid_test_two_lines": "first\\nsecond",
                                          "tid_common_retry": "Retry", "tid_test_detail": "Your account is locked",
                                          "tid_test_links": "Tap <link=\"copy\">here</link> or <link=\"go_to\">there</link> or <link>nowhere</link>"})");
    UseBuiltinData(builtin_);

    Engine().GetScreen().SetSize(1920, 1080);
    uiRoot_ = &CreateUiRoot(Engine());
    Engine().CreateObject("UICamera").AddComponent<engine::ui::Camera>();
    events_ = &Engine().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
}

void BoardFixture::TearDown() {
    // The managers close their windows while the engine is there; the log recorder holds this fixture.
    WindowBoardManager::ResetForTesting();
    WindowManager::ResetForTesting();
    BLog::ResetForTesting();
    EngineFixture::TearDown();
}

void BoardFixture::WriteBuiltin(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((builtin_ / relative).parent_path());
    std::ofstream(builtin_ / relative) << text;
}

int BoardFixture::CountLog(const std::string& fragment) const {
    int count = 0;
    for (const LogLine& line : logLines_) {
        if (line.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

bool BoardFixture::Logged(const std::string& text) const {
    for (const LogLine& line : logLines_) {
        if (line.text == text) return true;
    }
    return false;
}

std::shared_ptr<const GameDataBoardSO> BoardFixture::Data(const std::string& json) {
    return std::make_shared<const GameDataBoardSO>(GameDataBoardSO::FromJson(nlohmann::json::parse(json)));
}

}  // namespace bingo::testing

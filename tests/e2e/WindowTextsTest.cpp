#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ScriptedPlayer.h"
#include "app/StartupFaults.h"
#include "hub/Event.h"
#include "hub/IntEventSystem.h"
#include "hub/LocalizeAOTSO.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/VisibleTree.h"
#include "startup/Quit.h"
#include "tests/e2e/StartupFixture.h"
#include "tests/support/EnglishTexts.h"

namespace bingo::testing {
namespace {

struct Language {
    const char* code;            // of the table, "data/lang_" + code
    const char* systemLanguage;  // the device language that chooses it
};

constexpr Language kLanguages[] = {{"en", "English"}, {"fr", "French"}, {"ge", "German"}, {"ja", "Japanese"}};
constexpr const char* kLoginWindow = "UIRoot/window_login_festival(Clone)";
constexpr int kMaxFrames = 6000;

// Every window the start-up shows before the game (the splash, the terms consent, the quit dialog,
// the login window with its buttons and its download, a board), as the start-up shows it in each
// built-in language (the device's language with a stored choice), reads as text in that language: no
// text key reaches the screen, and outside English no text is the English one.
class WindowTextsTest : public StartupFixture, public ::testing::WithParamInterface<Language> {
protected:
    WindowTextsTest() {
        acceptTerms_ = false;
        systemLanguage_ = GetParam().systemLanguage;
        languageChoice_ = "EN";
    }

    void ExpectReadable(const std::string& what) {
        const std::string shown = engine::ui::VisibleTree::RenderScene();
        EXPECT_EQ(shown.find("tid_"), std::string::npos) << what << " shows a text key:\n" << shown;
        EXPECT_NE(shown.find("text \""), std::string::npos) << what << " shows no text:\n" << shown;
        if (std::string(GetParam().code) == "en") return;
        for (const engine::GameObject* root : Engine().RootObjects()) {
            const std::vector<std::string> english = EnglishTextsShown(*root);
            EXPECT_TRUE(english.empty()) << what << " shows the English \"" << english.front() << "\":\n"
                                         << shown;
        }
    }
    bool OnScreen(const char* path) { return Engine().FindObject(path) != nullptr; }
    void Click(const char* path) {
        engine::GameObject* object = Engine().FindObject(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::ui::Button>()->Click();
    }
    void PressBackKey() {
        Engine().GetInput().PressKey(engine::KeyCode::Escape);
        RunFrames(1);
        Engine().GetInput().ReleaseKey(engine::KeyCode::Escape);
        RunFrames(1);
    }
};

TEST_P(WindowTextsTest, EveryWindowOfTheStartUpReadsAsText) {
    // The first download fails, so that its board shows too.
    app::StartupFaults::Apply("download", Server(), "");
    Launch();
    RunFrames(2);
    ExpectReadable("the splash");

    ASSERT_TRUE(RunUntil([&] { return OnScreen(app::ScriptedPlayer::kAcceptButton); }, kMaxFrames));
    RunFrames(1);  // a window's labels fill when they start, in the frame after it opens
    EXPECT_EQ((LocalizeAOTSO::GetCurLangSO(), LocalizeAOTSO::Lang()), GetParam().code);
    ExpectReadable("the terms consent");
    PressBackKey();
    ASSERT_NE(bingo::Quit::Instance(), nullptr);
    ExpectReadable("the quit dialog");
    PressBackKey();
    ASSERT_EQ(bingo::Quit::Instance(), nullptr);

    Click(app::ScriptedPlayer::kAcceptButton);
    ASSERT_TRUE(RunUntil([&] { return OnScreen(app::ScriptedPlayer::kGuestButton); }, kMaxFrames));
    RunFrames(1);  // a window's labels fill when they start, in the frame after it opens
    ExpectReadable("the login buttons");
    Click(app::ScriptedPlayer::kGuestButton);
    ASSERT_TRUE(RunUntil([&] { return Logged("Entry::CheckFirstUpdateState start download"); }, kMaxFrames));
    ExpectReadable("the login window with the first download");

    // A developer's test server without a name: the label says so in the player's language.
    IntEventSystem::Send(Event::TestServerChanged, std::string());
    engine::GameObject* window = Engine().FindObject(kLoginWindow);
    ASSERT_NE(window, nullptr);
    engine::GameObject* label = window->FindChild("debug/serverInfo/txtInfo");
    ASSERT_NE(label, nullptr);
    const std::string shown = label->GetComponent<engine::ui::Text>()->GetText();
    EXPECT_FALSE(shown.starts_with("tid_")) << shown;
    EXPECT_EQ(shown, LocalizeAOTSO::GetString("tid_login_no_server"));

    ASSERT_TRUE(RunUntil([&] { return BoardShown(BoardType::FirstUpdateDownloadFail); }, kMaxFrames));
    ExpectReadable("the board of the failed download");
}

INSTANTIATE_TEST_SUITE_P(BuiltInLanguages, WindowTextsTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return std::string(info.param.code);
                         });

}  // namespace
}  // namespace bingo::testing

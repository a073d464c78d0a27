#include <string>

#include <gtest/gtest.h>

#include "hub/LocalizeAOTSO.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "tests/e2e/StartupFixture.h"

namespace bingo::testing {
namespace {

constexpr const char* kSplashTitle = "UIRoot/fakeLoading/root/view_login_progress/imgTitle/txtTitle";
constexpr int kMaxFrames = 6000;

class LanguageChoiceTest : public StartupFixture {
protected:
    std::string SplashTitle() {
        engine::GameObject* title = Engine().FindObject(kSplashTitle);
        return title != nullptr ? title->GetComponent<engine::ui::Text>()->GetText() : "(no splash title)";
    }
    std::string StoredChoice() {
        return Engine().GetPreferences().GetString(LocalizeAOTSO::LOCALIZE_PREFS_KEY, "(none)");
    }
};

// A first start on a French device shows English, since no choice is stored yet; the game stores the
// device's language once it runs, and the next start on the same data shows French.
TEST_F(LanguageChoiceTest, ASecondStartFollowsTheDevicesLanguageOnceTheGameStoredIt) {
    systemLanguage_ = "French";
    Launch();
    RunFrames(2);
    EXPECT_EQ(SplashTitle(), "Loading...");
    EXPECT_EQ(StoredChoice(), "(none)");
    ASSERT_TRUE(RunUntil([&] { return Logged("GameEntity::OnSystemsInitSuccess"); }, kMaxFrames));
    EXPECT_EQ(StoredChoice(), "FR");

    Quit();
    Launch(DataDir() / "persistent");
    RunFrames(2);
    EXPECT_EQ(SplashTitle(), "Chargement...");
    EXPECT_EQ(LocalizeAOTSO::Lang(), "fr");
}

}  // namespace
}  // namespace bingo::testing

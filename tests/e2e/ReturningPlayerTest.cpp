#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ScriptedPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "tests/e2e/StartupFixture.h"

namespace bingo::testing {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kFacebookButton = "UIRoot/window_login_festival(Clone)/root/nodeLoginBtns/btnLoginFB";

// Two starts of the app on one data folder: the second finds the SDK's session of the first.
class ReturningPlayerTest : public StartupFixture {
protected:
    // Quits and starts the app again on the same data folder; the index of the new run's first line.
    int StartAgain() {
        const int firstLine = static_cast<int>(Lines().size());
        firstScreen_ = Screens().size();
        Quit();
        Launch(DataDir() / "persistent");
        return firstLine;
    }
    // The run since `fromLine` signed in from the cache, once, and got the session of the first run:
    // `type`, with the login buttons offered or not.
    void ExpectCachedSignIn(int fromLine, const std::string& type, bool buttonsOffered) {
        EXPECT_GE(IndexOf("Login::PreLogin fromCache=True", fromLine), 0);
        EXPECT_GE(IndexOf("Login::OnTQLoginSuccess type=" + type +
                              ", preLogin=True, canBindSns=" + (buttonsOffered ? "True" : "False"),
                          fromLine),
                  0);
        Strings signIns;
        for (const std::string& call : Sdk().CallsTo(android::SimulatedVessaSdk::kAccountClass)) {
            if (call.starts_with("login(") || call.starts_with("bindOrLogin(")) signIns.push_back(call);
        }
        EXPECT_EQ(signIns, Strings{"login(11)"});
        EXPECT_EQ(ScreensOfThisRun().find("nodeLoginBtns") != std::string::npos, buttonsOffered);
    }
    // What the screen showed since the last `StartAgain`.
    std::string ScreensOfThisRun() const { return Screens().substr(firstScreen_); }
    // Clicks the button at `path` when it is on screen.
    bool Press(const char* path) {
        engine::GameObject* object = Engine().FindObject(path);
        auto* button = object != nullptr ? object->GetComponent<engine::ui::Button>() : nullptr;
        if (button == nullptr) return false;
        button->Click();
        return true;
    }

private:
    std::size_t firstScreen_ = 0;
};

TEST_F(ReturningPlayerTest, AReturningGuestSignsInFromTheCacheAndIsOfferedTheButtonsAgain) {
    Launch();
    ASSERT_TRUE(RunToTheGame());
    EXPECT_TRUE(Logged("Login::PreLogin fromCache=False"));

    const int second = StartAgain();
    ASSERT_TRUE(RunToTheGame(second));
    // Guest then finds the player signed in: no second sign-in.
    ExpectCachedSignIn(second, "QPAccountTypeExpress", true);
}

TEST_F(ReturningPlayerTest, AReturningFacebookPlayerGoesStraightOnWithoutTheButtons) {
    acceptTerms_ = false;  // the first run binds Facebook instead of playing as a guest
    Launch();
    ASSERT_TRUE(RunUntil([&] { return Press(app::ScriptedPlayer::kAcceptButton); }));
    ASSERT_TRUE(RunUntil([&] { return Press(kFacebookButton); }));
    ASSERT_TRUE(RunToTheGame());

    acceptTerms_ = true;
    const int second = StartAgain();
    ASSERT_TRUE(RunToTheGame(second));
    ExpectCachedSignIn(second, "QPAccountTypeFacebook", false);
}

}  // namespace
}  // namespace bingo::testing

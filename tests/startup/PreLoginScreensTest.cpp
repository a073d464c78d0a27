/*
 * Checks the screens that come before the login: the splash with its bar, the consent window with
 * its links, and the quit dialog. The splash is already in the scene, while the other two are
 * built from templates, so a test has to call Publish() before it opens them. Clicks change the
 * state and send events at once, but a closed window's object may remain until the frame ends,
 * which is why tests call Step() before they expect it to be gone. The last tests open screens
 * with broken, absent or unpublished templates and expect an exception and no leftovers.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "hub/GameConst.h"
#include "hub/GameEntity.h"
#include "hub/PlayerPrefKey.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TemplateError.h"
#include "startup/Loading.h"
#include "startup/Policy.h"
#include "startup/Quit.h"
#include "tests/startup/ScreenFixture.h"
#include "ui/screen/BgSplash.h"

namespace bingo {
namespace {

// No "(Clone)" here, unlike the two windows below: the splash belongs to the scene and is not made
// from a template.
constexpr const char* kSplashBar = "UIRoot/fakeLoading/root/view_login_progress/progress";
constexpr const char* kPolicy = "UIRoot/window_policy(Clone)";
constexpr const char* kQuit = "UIRoot/window_quitgame(Clone)";

class PreLoginScreensTest : public testing::ScreenFixture {
protected:
    float SplashFill() { return Object(kSplashBar).GetComponent<engine::ui::Image>()->FillAmount(); }
    // The ball is a child of the fill image; its x runs up to 1200 at the end of the bar.
    float SplashMarker() {
        return Object(std::string(kSplashBar) + "/node")
            .GetComponent<engine::ui::RectTransform>()
            ->anchoredPosition.x;
    }
    // The shipped templates with one child removed from one of them.
    static Templates Without(const std::string& location, const std::string& childName) {
        Templates templates = ShippedTemplates();
        std::string& text = templates.at(location);
        // The quotes belong to the marker, so only a whole name matches. Just the first occurrence
        // in the text is renamed.
        const std::string marker = "\"name\": \"" + childName + "\"";
        const std::size_t at = text.find(marker);
        // This only records the failure. If the name is absent, the replace() below throws
        // std::out_of_range, so the test cannot go on with an unchanged template.
        EXPECT_NE(at, std::string::npos) << childName;
        text.replace(at, marker.size(), "\"name\": \"" + childName + "_renamed\"");
        return templates;
    }
};

// --- Splash ---------------------------------------------------------------------------------------------

TEST_F(PreLoginScreensTest, TheSplashShowsItsValuesWithTheMarkerNeverLeftOfItsMinimum) {
    ASSERT_EQ(BgSplash::instance(), nullptr);  // this scene has no splash background to take over from
    Loading loading;
    // The constructor already sets the bar to 0 and logs it like any later progress value.
    EXPECT_FLOAT_EQ(SplashFill(), 0.0F);
    EXPECT_FLOAT_EQ(SplashMarker(), Loading::BallMinXPos);
    EXPECT_TRUE(Logged("Loading::SetProgress value=0"));

    // Fill and ball are limited separately: at 0.01 the fill is exact while the ball waits at its
    // minimum. Values below 0 and NaN count as 0.
    const struct {
        float progress;
        float fill;
        float marker;
    } cases[] = {
        {0.01F, 0.01F, 31.0F},  // 1200 x 0.01 = 12 is left of the minimum
        {0.3F, 0.3F, 360.0F},  {0.9F, 0.9F, 1080.0F},
        {1.5F, 1.0F, 1200.0F},  // kept at the bar's end
        {-0.2F, 0.0F, 31.0F},  {std::numeric_limits<float>::quiet_NaN(), 0.0F, 31.0F},
    };
    for (const auto& c : cases) {
        loading.SetProgress(c.progress);
        EXPECT_FLOAT_EQ(SplashFill(), c.fill) << c.progress;
        EXPECT_FLOAT_EQ(SplashMarker(), c.marker) << c.progress;
    }
    EXPECT_TRUE(Logged("Loading::SetProgress value=0.3"));
    // The log keeps the value as it was passed in, even though the bar stops at 1.
    EXPECT_TRUE(Logged("Loading::SetProgress value=1.5"));
}

TEST_F(PreLoginScreensTest, ClearingTheSplashDestroysItForGood) {
    Loading loading;
    loading.SetProgress(0.7F);
    loading.Clear();
    Step();
    EXPECT_EQ(TryObject("UIRoot/fakeLoading"), nullptr);
    // These two calls have no check of their own; the test passes if neither fails on the
    // destroyed splash.
    loading.SetProgress(0.9F);  // nothing left to show it on
    loading.Clear();
}

TEST_F(PreLoginScreensTest, ASceneWithoutTheSplashOrItsBarIsAnError) {
    // DestroyImmediate() takes effect without a frame step. First only the ball is taken away,
    // then the whole splash, and each must make the constructor throw.
    Engine().DestroyImmediate(Object(std::string(kSplashBar) + "/node"));
    EXPECT_THROW(Loading(), engine::ui::TemplateError);
    Engine().DestroyImmediate(Object("UIRoot/fakeLoading"));
    // Catches the error by hand because the message matters too: it has to name the object that
    // the scene lacks.
    try {
        Loading loading;
        FAIL() << "a scene without the splash";
    } catch (const engine::ui::TemplateError& error) {
        EXPECT_NE(std::string(error.what()).find("UIRoot/fakeLoading"), std::string::npos) << error.what();
    }
}

// --- Consent --------------------------------------------------------------------------------------------

TEST_F(PreLoginScreensTest, AcceptingTheTermsStoresTheFlagClosesTheWindowAndSendsTheEventOnce) {
    Publish();
    auto policy = std::make_shared<Policy>();
    EXPECT_TRUE(Object(kPolicy).ActiveInHierarchy());
    EXPECT_EQ(Engine().GetPreferences().GetInt(PlayerPrefKey::POPUP_POLICY_SHOWED, 0), 0);

    Click(std::string(kPolicy) + "/root/btnAccept");
    // The window's object still exists because no frame has passed, so the click reaches it. The
    // event count of 1 below shows that the second tap is ignored.
    Click(std::string(kPolicy) + "/root/btnAccept");  // a second tap before the window is gone
    EXPECT_EQ(Engine().GetPreferences().GetInt(PlayerPrefKey::POPUP_POLICY_SHOWED, 0), 1);
    EXPECT_EQ(CountEvent(Event::PolicyAccepted), 1);
    // The screen counts as closed at once, one frame before its object disappears.
    EXPECT_FALSE(policy->IsOpen());
    Step();
    EXPECT_EQ(TryObject(kPolicy), nullptr);

    RestartEngine();  // stored, not just held
    EXPECT_EQ(Engine().GetPreferences().GetInt(PlayerPrefKey::POPUP_POLICY_SHOWED, 0), 1);
}

TEST_F(PreLoginScreensTest, TheTermsLinksOpenTheirPagesAndTheWindowStaysOpen) {
    Publish();
    auto policy = std::make_shared<Policy>();
    Click(std::string(kPolicy) + "/root/tosAndpp/btnTermOfService");
    Click(std::string(kPolicy) + "/root/tosAndpp/btnPrivacyPolicy");
    Step();
    // The list is compared as a whole, so the order has to match the clicks: terms first, then
    // privacy.
    EXPECT_EQ(Engine().GetApplication().OpenedUrls(),
              (std::vector<std::string>{std::string(GameConst::URL_TERMOFSERVICE),
                                        std::string(GameConst::URL_POLICY)}));
    EXPECT_TRUE(policy->IsOpen());
    EXPECT_NE(TryObject(kPolicy), nullptr);
    EXPECT_EQ(CountEvent(Event::PolicyAccepted), 0);
}

// OpenPage() is called without a window, so nothing is published. The scheme must be a lower-case
// "https": "HTTPS" is refused like other schemes and the empty string.
TEST_F(PreLoginScreensTest, OnlyHttpsPagesAreOpened) {
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://www.example.com/terms/", true}, {"http://www.example.com/terms/", false},
        {"javascript:alert(1)", false},           {"file:///etc/passwd", false},
        {"HTTPS://upper.example.com/", false},    {"", false},
    };
    // The expected length of the list of opened pages. It grows to 1 with the first case and must
    // stay there through the five refusals.
    std::size_t opened = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Policy::OpenPage(c.url), c.opened) << c.url;
        opened += c.opened ? 1 : 0;
        EXPECT_EQ(Engine().GetApplication().OpenedUrls().size(), opened) << c.url;
    }
    EXPECT_EQ(CountLog("Policy::OpenPage refused"), 5);
}

// --- Quit dialog ----------------------------------------------------------------------------------------

TEST_F(PreLoginScreensTest, TheQuitDialogLiesAboveOnItsOwnCanvasAndItsButtonsClose) {
    Publish();
    // The second round opens the dialog anew, so it also checks that the first round left no
    // instance or key handler behind.
    for (const char* button : {"root/btnClose", "root/nodeBtn/btn1"}) {
        const auto dialog = Quit::Open();
        EXPECT_EQ(Quit::Instance(), dialog.get());
        engine::GameObject& object = Object(kQuit);
        const auto* canvas = object.GetComponent<engine::ui::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(canvas->overrideSorting);
        EXPECT_EQ(canvas->sortingOrder, Quit::kSortingOrder);
        EXPECT_NE(object.GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
        // No login window exists in this test, so the dialog's own handler is the only one.
        EXPECT_EQ(GameEntity::OnBackKey().Count(), 1U);

        Click(std::string(kQuit) + "/" + button);
        EXPECT_EQ(Quit::Instance(), nullptr) << button;
        EXPECT_TRUE(GameEntity::OnBackKey().Empty()) << button;
        Step();
        EXPECT_EQ(TryObject(kQuit), nullptr) << button;
        EXPECT_FALSE(Engine().GetApplication().QuitRequested()) << button;
    }
}

TEST_F(PreLoginScreensTest, TheQuitButtonClosesTheDialogAndEndsTheApp) {
    Publish();
    // The returned pointer is dropped and the dialog still stays open, so callers need not hold
    // it.
    Quit::Open();
    Click(std::string(kQuit) + "/root/nodeBtn/btn2");
    EXPECT_EQ(Quit::Instance(), nullptr);
    EXPECT_TRUE(Engine().GetApplication().QuitRequested());
}

TEST_F(PreLoginScreensTest, TheBackKeyClosesTheDialogAndAnOlderDialogNeverClearsANewerOne) {
    Publish();
    // Kept beyond its closing, so that Close() can be called on it again once a newer dialog is
    // open.
    const auto first = Quit::Open();
    PressBackKey();
    EXPECT_EQ(Quit::Instance(), nullptr);
    EXPECT_EQ(TryObject(kQuit), nullptr);

    const auto second = Quit::Open();
    first->Close();  // already closed: it must not touch the newer dialog
    EXPECT_EQ(Quit::Instance(), second.get());
    // The newer dialog's handler is still registered, so the back key would go on working for it.
    EXPECT_EQ(GameEntity::OnBackKey().Count(), 1U);
}

// --- Broken or missing templates ------------------------------------------------------------------------

TEST_F(PreLoginScreensTest, AScreenWhoseTemplateIsMissingOrBrokenFailsAndLeavesNothing) {
    // One set of templates covers both failures: the consent template lacks its accept button and
    // the quit template is missing altogether.
    Templates templates = Without(std::string(Policy::kTemplate), "btnAccept");
    templates.erase(std::string(Quit::kTemplate));
    Publish(templates);

    EXPECT_THROW(Policy(), engine::ui::TemplateError);
    EXPECT_EQ(CountObjects("window_policy(Clone)"), 0);  // not even until the end of the frame
    EXPECT_EQ(CountLog("Policy::Policy cannot open novice/login/prefab/window_policy: "
                       "'window_policy(Clone)' lacks the child 'root/btnAccept'"),
              1);

    // A failed open must not leave an instance or a key handler, or the next back key press would
    // go to a dialog that does not exist.
    EXPECT_THROW(Quit::Open(), engine::ui::TemplateError);
    EXPECT_EQ(Quit::Instance(), nullptr);
    EXPECT_TRUE(GameEntity::OnBackKey().Empty());
    EXPECT_EQ(CountLog("Quit::Quit cannot open novice/misc/prefab/window_quitgame"), 1);
    EXPECT_EQ(CountEvent(Event::PolicyAccepted), 0);
}

// Publish() is left out on purpose, so there is no package manager to load from. The screen must
// report this as the same error type as a broken template, with the reason in the log.
TEST_F(PreLoginScreensTest, AScreenBeforeThePackagesAreReadyFailsClearly) {
    EXPECT_THROW(Policy(), engine::ui::TemplateError);
    EXPECT_EQ(
        CountLog("Policy::Policy cannot open novice/login/prefab/window_policy: there is no package manager"),
        1);
}

}  // namespace
}  // namespace bingo

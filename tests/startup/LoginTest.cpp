/*
 * Runs the login window against a simulated engine and SDK and checks it from outside: which
 * objects are visible, what is logged and which events go out. The main fixture publishes the
 * templates before the test body, which then builds a Login, mostly through Started(). Sign-in
 * results arrive as IntEventSystem events, but the account type is read from the session in
 * Vendor(), so a test that wants a certain account calls SessionOf() before it sends the success
 * event. The tests at the end publish altered templates themselves, to check a failed construction
 * and a replaced button.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "hub/GameEntity.h"
#include "hub/IntEventSystem.h"
#include "hub/PlayerPrefKey.h"
#include "platform/engine/Engine.h"
#include "platform/packages/AssetPackageSystem.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/PackageTemplateKinds.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TemplateAsset.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/Text.h"
#include "sdk/TQError.h"
#include "startup/Login.h"
#include "startup/Quit.h"
#include "tests/startup/ScreenFixture.h"
#include "tests/support/GameEntityTestAccess.h"
#include "ui/board/BoardButtonEvent.h"
#include "ui/board/WindowBoardManager.h"
#include "ui/widget/ButtonCustom.h"

namespace bingo {
namespace {

using tessaro::TQAccountType;

// The clone of a template lies under UIRoot with "(Clone)" added to its name, so lookups need the
// suffix. The phone and the tablet window are different objects.
constexpr const char* kWindow = "UIRoot/window_login_festival(Clone)";
constexpr const char* kPadWindow = "UIRoot/window_login_festival_pad(Clone)";

// Covers the phone window only; the tablet test puts its path together from kPadWindow.
std::string Part(const std::string& path) { return std::string(kWindow) + "/" + path; }

class LoginTest : public testing::ScreenFixture {
protected:
    // Login loads its template in its constructor, so the templates have to be published before a
    // test body builds one.
    LoginTest() { Publish(); }
    void TearDown() override {
        // The window goes before the base class tears down. A test may have called Shutdown()
        // already, which a Login accepts more than once; the pointer is null if a test ended
        // before it built a window.
        if (login) login->Shutdown();
        login.reset();
        ScreenFixture::TearDown();
    }

    // Call this before Started(): Start() reads the flag and either opens the consent window or
    // goes straight to the silent sign-in.
    void AcceptedTermsBefore() { Engine().GetPreferences().SetInt(PlayerPrefKey::POPUP_POLICY_SHOWED, 1); }
    // A login window of the first-login mode, started.
    Login& Started(bool backToLogin = false) {
        // The new window is built before the assignment destroys the previous one. A test that
        // starts a second window therefore shuts the first one down beforehand, or both would
        // handle events for a moment.
        login = std::make_unique<Login>(backToLogin);
        // GameEntity gets a plain pointer and the fixture keeps the ownership. It is set before
        // Start(), which may already run the silent sign-in.
        GameEntity::SetLogin(login.get());
        login->Start();
        return *login;
    }
    // The SDK module's session, as a sign-in of `type` leaves it.
    void SessionOf(TQAccountType type) {
        tessaro::TQSession session;
        session.AccountType = type;
        session.Qpid = "20000001";
        // Only the stored session changes. The window does not react until the test sends an
        // event.
        Vendor().ActiveTQSession = session;
    }

    // False also when just a parent is hidden. Tests that want an object's own flag below a hidden
    // parent ask ActiveSelf() instead.
    bool Shown(const std::string& path) { return Object(Part(path)).ActiveInHierarchy(); }
    // The filled share of the bar, from 0 to 1.
    float Fill() {
        return Object(Part("root/view_login_progress/progress"))
            .GetComponent<engine::ui::Image>()
            ->FillAmount();
    }
    // The ball's x position on the bar, where a full bar is 1200: a fill of 0.5 puts it at 600.
    float Marker() {
        return Object(Part("root/view_login_progress/progress/node"))
            .GetComponent<engine::ui::RectTransform>()
            ->anchoredPosition.x;
    }
    std::string SizeText() {
        return Object(Part("root/view_login_progress/loadingText"))
            .GetComponent<engine::ui::Text>()
            ->GetText();
    }
    // Returns the raw text, so colour tags are part of what a test compares.
    std::string ServerLabel() {
        return Object(Part("debug/serverInfo/txtInfo")).GetComponent<engine::ui::Text>()->GetText();
    }
    // Download starts are counted by their log line, so a test can tell one start from two.
    int DocumentDownloads() { return CountLog("VantorManager::DownloadFromRemote"); }

    // Null until a test builds a window, either directly to see what the constructor leaves or
    // through Started().
    std::unique_ptr<Login> login;
};

// --- The window as built ---------------------------------------------------------------------------------

TEST_F(LoginTest, TheWindowStartsWithItsHelpProgressAndConsoleHidden) {
    // Start() is not called here, so the checks below describe the state that the constructor
    // alone leaves.
    login = std::make_unique<Login>(false);
    EXPECT_TRUE(Logged("Show login"));
    EXPECT_FALSE(Shown("root/btnFAQ"));
    EXPECT_FALSE(Shown("root/view_login_progress"));
    // The parent view is hidden as well, so Shown() would be false whatever the text's own flag;
    // ActiveSelf() proves that the text itself is off.
    EXPECT_FALSE(Object(Part("root/view_login_progress/loadingText")).ActiveSelf());
    EXPECT_FALSE(Shown("debug"));
    EXPECT_FALSE(Shown("root/nodeLoginBtns"));
    // The group around the buttons is hidden, yet their own flags already decide which of them
    // appear once the group is shown: Google, Facebook and guest, but not iOS.
    EXPECT_TRUE(Object(Part("root/nodeLoginBtns/btnLoginGoogle")).ActiveSelf());
    EXPECT_FALSE(Object(Part("root/nodeLoginBtns/btnLoginIOS")).ActiveSelf());
    EXPECT_TRUE(Object(Part("root/nodeLoginBtns/btnLoginFB")).ActiveSelf());
    EXPECT_TRUE(Object(Part("root/nodeLoginBtns/btnLoginGuest")).ActiveSelf());
    EXPECT_EQ(TryObject(kPadWindow), nullptr);
}

TEST_F(LoginTest, ATabletGetsThePadTemplateAndTheBackgroundIsScaled) {
    // The first layout value picks the tablet template and the second is the background's scale,
    // applied alike to x and y.
    login = std::make_unique<Login>(false, Login::Layout{true, 1.25F});
    ASSERT_NE(TryObject(kPadWindow), nullptr);
    EXPECT_EQ(TryObject(kWindow), nullptr);
    const auto* background =
        Object(std::string(kPadWindow) + "/root/imgBg").GetComponent<engine::ui::RectTransform>();
    EXPECT_FLOAT_EQ(background->localScale.x, 1.25F);
    EXPECT_FLOAT_EQ(background->localScale.y, 1.25F);
}

// --- Consent and the silent sign-in -------------------------------------------------------------------

TEST_F(LoginTest, AFirstStartReportsTextureFormatsAsksForConsentThenSignsInAsAGuest) {
    // Has to be set before the window starts, because the report is already in the log when
    // Started() returns. One supported ASTC size is enough for "astc_any" to be True; the ETC2
    // format shows up in none of the checked fields.
    Engine().GetGraphics().supportedFormats = {engine::TextureFormat::ASTC_6x6,
                                               engine::TextureFormat::ETC2_RGBA8};
    Started();
    ASSERT_EQ(CountLog("<TrackEvent>: astc_support "), 1);
    EXPECT_EQ(CountLog(R"("astc_4x4":"False","astc_5x5":"False","astc_6x6":"True","astc_8x8":"False",)"
                       R"("astc_10x10":"False","astc_12x12":"False","astc_any":"True")"),
              1);
    ASSERT_NE(TryObject("UIRoot/window_policy(Clone)"), nullptr);
    EXPECT_EQ(SdkLogins(), 0);  // nothing before consent

    // The click alone stores the flag, drops the consent screen and requests the sign-in; the
    // checks up to the next Settle() need no further frame.
    Click("UIRoot/window_policy(Clone)/root/btnAccept");
    EXPECT_EQ(Engine().GetPreferences().GetInt(PlayerPrefKey::POPUP_POLICY_SHOWED, 0), 1);
    EXPECT_TRUE(Logged("Login::PreLogin fromCache=False"));
    EXPECT_EQ(AccountCalls().back(), "login(0)");
    EXPECT_EQ(login->PolicyScreen(), nullptr);

    // The SDK answers with a guest session: the player may bind, so the buttons are offered.
    Settle();
    EXPECT_TRUE(Logged("Login::OnTQLoginSuccess type=QPAccountTypeExpress, preLogin=True, canBindSns=True"));
    EXPECT_TRUE(Shown("root/nodeLoginBtns"));
    EXPECT_TRUE(Shown("root/btnFAQ"));
    EXPECT_EQ(Object(kWindow).GetComponent<engine::ui::Animator>()->CurrentState(), "ShowButton");
    Click(Part("root/btnFAQ"));  // the help desk's FAQ
    Settle();
    EXPECT_EQ(Sdk().CallsTo(android::SimulatedVessaSdk::kHelpshiftClass).back(), "showFAQs()");
    // While the buttons are on offer the download waits for the player's choice.
    EXPECT_EQ(DocumentDownloads(), 0);

    // Guest: the SDK already has the user, so the download starts without a second sign-in.
    Click(Part("root/nodeLoginBtns/btnLoginGuest"));
    EXPECT_TRUE(Logged("Login::LoginGuest"));
    EXPECT_EQ(SdkLogins(), 1);
    EXPECT_FALSE(Shown("root/nodeLoginBtns"));
    EXPECT_EQ(DocumentDownloads(), 1);
    EXPECT_TRUE(Shown("root/view_login_progress"));
    EXPECT_EQ(CountLog(R"({"funnel_step":"90400")"), 1);
}

TEST_F(LoginTest, WithTheTermsAcceptedThePreLoginRunsInsideStartWithTheCachedAccount) {
    AcceptedTermsBefore();
    tessaro::TQAccount::Instance().Login(TQAccountType::QPAccountTypeFacebook);  // an earlier session
    Settle();
    // Drops the calls of the earlier session, so that the list compared below holds only what
    // Start() causes.
    Sdk().ClearCalls();

    Started();
    EXPECT_EQ(TryObject("UIRoot/window_policy(Clone)"), nullptr);
    EXPECT_TRUE(Logged("Login::PreLogin fromCache=True"));
    // The whole list is compared: the window first asks whether a user is logged in and then signs
    // in with the cached account type. An extra call or another order fails the test.
    EXPECT_EQ(AccountCalls(), (std::vector<std::string>{"isUserLoggedIn()", "login(11)"}));

    // A returning player's own account: no buttons, the download starts at once.
    Settle();
    EXPECT_FALSE(Shown("root/nodeLoginBtns"));
    EXPECT_EQ(DocumentDownloads(), 1);
}

TEST_F(LoginTest, AReturningGuestGetsTheButtonsAndTheDocumentDownloadStartsOnlyOnce) {
    AcceptedTermsBefore();
    Started();
    // The answer to the sign-in begun by Started() is not awaited; session and event are supplied
    // by hand, which fixes the account type the window sees.
    SessionOf(TQAccountType::QPAccountTypeExpress);
    IntEventSystem::Send(Event::TQLoginSuccess, false);
    EXPECT_TRUE(Shown("root/nodeLoginBtns"));
    EXPECT_EQ(DocumentDownloads(), 0);

    // The player binds Facebook; later successes start nothing more.
    Click(Part("root/nodeLoginBtns/btnLoginFB"));
    EXPECT_TRUE(Logged("Login::LoginFB"));
    EXPECT_EQ(CountLog(R"({"funnel_step":"90410")"), 1);
    EXPECT_FALSE(Shown("root/nodeLoginBtns"));
    // With the Facebook session in place the account is no longer a guest's, so the success events
    // may start the download. Three of them follow, of two kinds, and together they start it once.
    SessionOf(TQAccountType::QPAccountTypeFacebook);
    IntEventSystem::Send(Event::TQBindOrLoginSuccess, true);
    IntEventSystem::Send(Event::TQLoginSuccess, false);
    IntEventSystem::Send(Event::TQLoginSuccess, false);
    EXPECT_EQ(DocumentDownloads(), 1);
    // A first-login window downloads by itself and does not hand over to the game.
    EXPECT_EQ(CountEvent(Event::LoginToServer), 0);
}

TEST_F(LoginTest, TheLoginButtonsSignInWithTheirAccountTypes) {
    AcceptedTermsBefore();
    Started();
    Settle();
    const struct {
        const char* button;
        const char* log;
        const char* funnel;
    } cases[] = {
        {"btnLoginGoogle", "Login::LoginGoogle", nullptr},
        {"btnLoginFB", "Login::LoginFB", R"({"funnel_step":"90410")"},
        {"btnLoginIOS", "Login::LoginApple", R"({"funnel_step":"90411")"},
    };
    // A press hides the button group, so each round brings it back before it clicks. The log count
    // is taken right before the click, so the difference of one belongs to this press.
    for (const auto& c : cases) {
        login->ReShowLoginButton();
        const int logs = CountLog(c.log);
        Click(Part(std::string("root/nodeLoginBtns/") + c.button));
        EXPECT_EQ(CountLog(c.log), logs + 1) << c.button;
        // The Google row has no funnel step to look for. The other two steps occur in one row
        // each, so their total over the whole test is still 1 when it is checked.
        if (c.funnel != nullptr) {
            EXPECT_EQ(CountLog(c.funnel), 1) << c.button;
        }
        EXPECT_FALSE(Shown("root/nodeLoginBtns")) << c.button;
    }
    EXPECT_TRUE(Logged("Login::ReShowLoginButton"));
    // Signed in already, so each button binds or signs in through the SDK module.
    const auto calls = AccountCalls();
    // Counted one by one instead of comparing the list, since the silent sign-in has left calls of
    // its own in it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "bindOrLogin(10)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "bindOrLogin(2)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "bindOrLogin(12)"), 1);
}

TEST_F(LoginTest, ASuccessWithoutASessionOffersTheButtonsInsteadOfFailing) {
    AcceptedTermsBefore();
    Started();
    // The event reports a success while no session exists, so there is no account type to decide
    // by. The window falls back to the buttons and starts no download.
    Vendor().ActiveTQSession.reset();
    IntEventSystem::Send(Event::TQLoginSuccess, false);
    EXPECT_TRUE(Logged("Login::OnTQLoginSuccess no session"));
    EXPECT_TRUE(Shown("root/nodeLoginBtns"));
    EXPECT_EQ(DocumentDownloads(), 0);
}

// --- Other modes ----------------------------------------------------------------------------------------

TEST_F(LoginTest, ReLoginOrBackToLoginHandsOverToTheGameInsteadOfDownloading) {
    AcceptedTermsBefore();
    Started();
    SessionOf(TQAccountType::QPAccountTypeFacebook);
    IntEventSystem::Send(Event::TQLoginSuccess, true);  // replaced an expired session
    EXPECT_EQ(CountEvent(Event::LoginToServer), 1);
    EXPECT_EQ(DocumentDownloads(), 0);
    // Without this the first window could still answer the events meant for the second one and
    // spoil the count below.
    login->Shutdown();

    Started(true);
    EXPECT_TRUE(login->BackToLogin());
    IntEventSystem::Send(Event::TQLoginSuccess, false);
    IntEventSystem::Send(Event::TQBindOrLoginSuccess, false);
    // The total includes the first window's event: 1 from before, plus one for each of the two
    // events just sent, makes 3. In this mode both kinds of success hand over.
    EXPECT_EQ(CountEvent(Event::LoginToServer), 3);
    EXPECT_EQ(DocumentDownloads(), 0);
}

TEST_F(LoginTest, InDeveloperBuildsBackToLoginShowsTheConsoleInstead) {
    // The developer flag and backToLogin work together: the same success event that sends
    // LoginToServer in the test above now only opens the console.
    GameEntityTestAccess::SetDev(true);
    AcceptedTermsBefore();
    Started(true);
    SessionOf(TQAccountType::QPAccountTypeFacebook);
    IntEventSystem::Send(Event::TQLoginSuccess, false);
    EXPECT_EQ(CountEvent(Event::LoginToServer), 0);
    EXPECT_TRUE(Shown("debug"));
}

TEST_F(LoginTest, ASignInErrorOfTheSdkOpensTheAccountBoardWithItsCode) {
    AcceptedTermsBefore();
    Started();
    // The payload is a string where the handler expects a TQError, so no board opens. The next
    // event carries a real TQError and does open one.
    IntEventSystem::Send(Event::TQLoginError, std::string("not an SDK error"));
    EXPECT_FALSE(WindowBoardManager::Instance().IsShowBoard());
    IntEventSystem::Send(Event::TQBindOrLoginError, tessaro::TQError(1107));
    ASSERT_TRUE(WindowBoardManager::Instance().IsShowBoard());
    EXPECT_EQ(WindowBoardManager::Instance().CurShowBoard()->BoardTypeValue(), BoardType::TqAccountError);

    // Its re-login button offers the login buttons of the current window again.
    EXPECT_TRUE(WindowBoardManager::HasButtonAction(BoardButtonEvent::ReLogin));
    const auto board = WindowBoardManager::Instance().CurShowBoard();
    // Runs the action registered for ReLogin directly, without a click on the board. The board
    // pointer is held locally, so its type can still be read for the call.
    WindowBoardManager::Instance().TriggerButtonEvent(
        board->BoardTypeValue(), BoardInfo::Button("tid_common_retry", BoardButtonEvent::ReLogin, true));
    EXPECT_TRUE(Shown("root/nodeLoginBtns"));
}

// --- Progress -------------------------------------------------------------------------------------------

TEST_F(LoginTest, TheDownloadAnimationAndTheLobbyMatchMoveTheBar) {
    AcceptedTermsBefore();
    Started();
    SessionOf(TQAccountType::QPAccountTypeFacebook);
    IntEventSystem::Send(Event::TQLoginSuccess, false);
    EXPECT_TRUE(Shown("root/view_login_progress"));
    EXPECT_FLOAT_EQ(Fill(), 0.0F);
    // An empty bar would put the ball at 1200 x 0 = 0, but it is kept at its minimum position.
    EXPECT_FLOAT_EQ(Marker(), Login::BallMinXPos);
    // Two equal steps do not move the bar equally: the first brings it to 0.1 and the second to
    // 0.3, so the ball goes to 120 and then to 360.
    Step(0.1);
    EXPECT_FLOAT_EQ(Fill(), 0.1F);
    EXPECT_FLOAT_EQ(Marker(), 120.0F);
    Step(0.1);
    EXPECT_FLOAT_EQ(Fill(), 0.3F);
    EXPECT_FLOAT_EQ(Marker(), 360.0F);
    // The match sets the bar to 0.7 at once, without a frame in between: 1200 x 0.7 = 840.
    IntEventSystem::Send(Event::VantorMatched);
    EXPECT_FLOAT_EQ(Fill(), 0.7F);
    EXPECT_FLOAT_EQ(Marker(), 840.0F);
}

TEST_F(LoginTest, TheFirstDownloadShowsItsSizeAndProgress) {
    login = std::make_unique<Login>(false);
    // The size is given in megabytes and becomes the total in the text. Showing the download does
    // not need Start().
    login->ShowDownload(3.0F);
    EXPECT_TRUE(Shown("root/view_login_progress"));
    EXPECT_TRUE(Shown("root/view_login_progress/loadingText"));
    EXPECT_FALSE(Shown("root/view_login_progress/imgTitle"));
    EXPECT_EQ(SizeText(), "0.00/3.00MB");
    EXPECT_FLOAT_EQ(Marker(), Login::BallMinXPos);

    // Progress is limited to the range 0 to 1, so 1.7 shows a full bar and not 5.10 MB, and NaN
    // counts as 0. At 0.015 the size 3 x 0.015 = 0.045 is printed as 0.04, and 1200 x 0.015 = 18
    // lies left of the ball's minimum, so the ball stays at 31 while the fill keeps its exact
    // value.
    const struct {
        float progress;
        const char* text;
        float fill;
        float marker;
    } cases[] = {
        {0.5F, "1.50/3.00MB", 0.5F, 600.0F},
        {0.015F, "0.04/3.00MB", 0.015F, 31.0F},
        {1.0F, "3.00/3.00MB", 1.0F, 1200.0F},
        {1.7F, "3.00/3.00MB", 1.0F, 1200.0F},
        {std::numeric_limits<float>::quiet_NaN(), "0.00/3.00MB", 0.0F, 31.0F},  // a total of zero bytes
    };
    for (const auto& c : cases) {
        login->UpdateDownloadProgress(c.progress);
        EXPECT_EQ(SizeText(), c.text) << c.progress;
        EXPECT_FLOAT_EQ(Fill(), c.fill) << c.progress;
        EXPECT_FLOAT_EQ(Marker(), c.marker) << c.progress;
    }

    // The argument decides about the bar: false takes away just the size text, true hides the
    // whole progress view.
    login->HideDownload(false);
    EXPECT_FALSE(Shown("root/view_login_progress/loadingText"));
    EXPECT_TRUE(Shown("root/view_login_progress"));
    login->HideDownload(true);
    EXPECT_FALSE(Shown("root/view_login_progress"));

    // Nothing to download: the size text shows zero of zero, the bar stays hidden.
    login->ShowDownload(0.0F);
    EXPECT_EQ(SizeText(), "0.00/0.00MB");
    // Asks for the text's own flag, because its parent, the progress view, is hidden here.
    EXPECT_TRUE(Object(Part("root/view_login_progress/loadingText")).ActiveSelf());
    EXPECT_FALSE(Shown("root/view_login_progress"));
}

// --- Server label ---------------------------------------------------------------------------------------

TEST_F(LoginTest, TheServerLabelShowsTheTestServerWithoutLettingItsNameChangeTheMarkup) {
    login = std::make_unique<Login>(false);
    login->SetServer("auto");
    EXPECT_EQ(ServerLabel(), "auto");

    // An empty name means that there is no server: the label shows the message and VantorManager
    // is not asked to select anything.
    IntEventSystem::Send(Event::TestServerChanged, std::string());
    EXPECT_EQ(ServerLabel(), "No server is available. Please try again later.");
    EXPECT_EQ(CountLog("VantorManager::SelectServer name="), 0);

    // A name that arrives by event is shown in green and selected as well, whereas SetServer()
    // above showed it plain.
    IntEventSystem::Send(Event::TestServerChanged, std::string("test2"));
    EXPECT_EQ(ServerLabel(), "<color=#00ff00>test2</color>");
    EXPECT_TRUE(Logged("VantorManager::SelectServer name=test2"));

    Vendor().SetCustomQpid("</color><size=300>9");
    IntEventSystem::Send(Event::TestServerChanged, std::string("te<b>st3"));
    // The angle brackets are removed and the other characters stay, so "te<b>st3" becomes "tebst3"
    // and the player id becomes "/colorsize=3009". What is left cannot open or close a tag, and
    // the only markup is the label's own. The second half of the label appears once a custom id is
    // set.
    EXPECT_EQ(ServerLabel(),
              "<color=#00ff00>tebst3</color> <color=#666666>|</color> <color=orange>/colorsize=3009</color>");
}

// --- Back key -------------------------------------------------------------------------------------------

TEST_F(LoginTest, TheBackKeyOpensTheQuitDialogAndASecondPressClosesIt) {
    AcceptedTermsBefore();
    Started();
    PressBackKey();
    ASSERT_NE(Quit::Instance(), nullptr);
    EXPECT_EQ(CountObjects("window_quitgame(Clone)"), 1);
    PressBackKey();
    EXPECT_EQ(Quit::Instance(), nullptr);
    EXPECT_EQ(CountObjects("window_quitgame(Clone)"), 0);
    // The third press proves that the login window handles the key again after the dialog has
    // gone.
    PressBackKey();
    EXPECT_NE(Quit::Instance(), nullptr);
}

TEST_F(LoginTest, TheBackKeyDuringConsentOpensTheDialogAboveAndClosingItLeavesConsentAsItWas) {
    Started();
    PressBackKey();
    ASSERT_NE(Quit::Instance(), nullptr);
    // This button closes the dialog without quitting. The consent window below must neither close
    // nor count as accepted, and no sign-in may begin.
    Click("UIRoot/window_quitgame(Clone)/root/nodeBtn/btn1");
    Step();
    EXPECT_EQ(Quit::Instance(), nullptr);
    ASSERT_NE(TryObject("UIRoot/window_policy(Clone)"), nullptr);
    EXPECT_TRUE(Object("UIRoot/window_policy(Clone)").ActiveInHierarchy());
    EXPECT_EQ(CountEvent(Event::PolicyAccepted), 0);
    EXPECT_EQ(SdkLogins(), 0);
}

// --- Shutdown and failures --------------------------------------------------------------------------------

TEST_F(LoginTest, ShutdownStopsEverythingAndReleasesTheTemplate) {
    AcceptedTermsBefore();
    Started();
    SessionOf(TQAccountType::QPAccountTypeFacebook);
    IntEventSystem::Send(Event::TQLoginSuccess, false);  // the download animation is running
    pkg::AssetPackage& package = *pkg::AssetPackageSystem::FindPackage("ResPkg");
    // The load handle is a temporary that ends with this statement and only a weak pointer is
    // kept, so the test itself does not hold the template. Whether it expires depends on the
    // window.
    const std::weak_ptr<void> asset = Packages()
                                          .LoadAssetSync("ResPkg", std::string(Login::Login_Festival),
                                                         pkg::AssetType::Of<engine::ui::TemplateAsset>())
                                          .AssetObject();
    package.UnloadUnusedAssets();
    EXPECT_FALSE(asset.expired()) << "held by the window";

    login->Shutdown();
    // A repeated call must do no harm; TearDown() will make a third one.
    login->Shutdown();
    package.UnloadUnusedAssets();
    EXPECT_TRUE(asset.expired());
    // Gives the download animation, which was running at shutdown, ten frames in which it would
    // show itself if it had not been stopped.
    StepFrames(10, 0.1);
    EXPECT_EQ(TryObject(kWindow), nullptr);
    // The events and the key press below would normally write log lines, so an unchanged count
    // shows that no handler is left.
    const int lines = static_cast<int>(logs.size());
    IntEventSystem::Send(Event::TQLoginSuccess, false);
    IntEventSystem::Send(Event::VantorMatched);
    IntEventSystem::Send(Event::TestServerChanged, std::string("test2"));
    PressBackKey();
    EXPECT_EQ(Quit::Instance(), nullptr);
    EXPECT_EQ(static_cast<int>(logs.size()), lines);
}

using LoginTemplateTest = testing::ScreenFixture;

// Uses the plain screen fixture, which leaves it to the test to publish the templates, so the
// altered set is the only one.
TEST_F(LoginTemplateTest, ABrokenTemplateFailsTheWindowAndLeavesNoHandlerOrObject) {
    Templates templates = ShippedTemplates();
    std::string& text = templates.at(std::string(Login::Login_Festival));
    const std::string child = "\"name\": \"loadingText\"";
    // Renaming the child keeps the template well formed. It still loads, and the failure comes
    // later, when the window looks for its children.
    text.replace(text.find(child), child.size(), "\"name\": \"sizeText\"");
    Publish(templates);

    EXPECT_THROW(Login(false), engine::ui::TemplateError);
    EXPECT_EQ(CountObjects("window_login_festival(Clone)"), 0);
    EXPECT_EQ(CountLog("Login::Login cannot open novice/login/prefab/window_login_festival: "
                       "'view_login_progress' lacks the child 'loadingText'"),
              1);
    // The constructor threw, so no Shutdown() will ever run for this window. Handlers it had added
    // before the failure would stay behind with a dangling target.
    for (const Event event : {Event::TQLoginSuccess, Event::TQLoginError, Event::TestServerChanged}) {
        EXPECT_FALSE(IntEventSystem::HasHandlers(event));
    }
    EXPECT_TRUE(GameEntity::OnBackKey().Empty());
}

// The login window's template with its FAQ button made the shell's custom button.
class LoginCustomButtonTest : public testing::ScreenFixture {
protected:
    LoginCustomButtonTest() {
        Templates templates = ShippedTemplates();
        std::string& text = templates.at(std::string(Login::Login_Festival));
        const std::string button = "\"type\": \"Button\"";
        // The search for the type starts at the name "btnFAQ", so it finds the first button type
        // after that name and leaves earlier buttons alone. This relies on the type following the
        // name in the template text.
        const std::size_t faq = text.find(button, text.find("\"name\": \"btnFAQ\""));
        text.replace(faq, button.size(), "\"type\": \"ButtonCustom\"");
        Publish(templates);
    }
};

TEST_F(LoginCustomButtonTest, TheToolkitAloneDoesNotKnowTheShellsKinds) {
    engine::ui::PackageTemplateKinds::ResetForTesting();
    // The error names LangAOT on the guest button's label, not the ButtonCustom placed in btnFAQ:
    // loading stops at the first kind it does not know, and the shipped template already needs the
    // shell's kinds.
    EXPECT_THROW(Login(false), engine::ui::TemplateError);
    EXPECT_EQ(CountLog("Login::Login cannot open novice/login/prefab/window_login_festival: cannot load "
                       "novice/login/prefab/window_login_festival as GameObject: template 'package asset' "
                       "object 'window_login_festival/root/nodeLoginBtns/btnLoginGuest/txtLabel' LangAOT: "
                       "unknown component type"),
              1);
}

TEST_F(LoginCustomButtonTest, WithTheShellsKindsTheWindowGetsTheCustomButton) {
    // A local window that GameEntity is not told about. This fixture has no teardown for it, so
    // the test calls Shutdown() itself at the end.
    Login login(false);
    const auto* faq = Object(Part("root/btnFAQ")).GetComponent<ButtonCustom>();
    ASSERT_NE(faq, nullptr);
    Click(Part("root/btnFAQ"));  // the window's own action is wired to it
    Settle();
    EXPECT_EQ(Sdk().CallsTo(android::SimulatedVessaSdk::kHelpshiftClass).back(), "showFAQs()");
    // The event name is the object's path starting at the window, without UIRoot.
    EXPECT_EQ(faq->mBtnClickEventName, "window_login_festival(Clone)/root/btnFAQ");
    login.Shutdown();
}

}  // namespace
}  // namespace bingo

/*
 * Drives the SDK module through start, login, binding, logout and account override, and checks
 * each step from outside: the Java calls it makes, the bus events it sends and what the game
 * module is told. A test usually starts the SDK, signs in, clears the records, acts, and lets
 * frames run before comparing. Whether a logout leads to a new login depends on the login scene
 * flag, the re-login flag and whether a failed login caused it, so many tests set these first.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hub/GameEntity.h"
#include "tests/sdk/VendorFixture.h"
#include "tests/support/GameEntityTestAccess.h"

namespace bingo {
namespace {

using tessaro::TQAccountType;
using Sdk = android::SimulatedVessaSdk;
using Strings = std::vector<std::string>;

// The text the simulated SDK records when a callback proxy is passed as an argument; the same for
// each delegate registration.
const std::string kProxy = "proxy<com.tessaro.sdk.vessa3d.core.TQSDKVessaCallBack>";

class VendorManAccountsTest : public testing::VendorFixture {
protected:
    // The SDK started and the start reported.
    void StartSdk() {
        // A failed ASSERT leaves this helper but not the test that called it, so later failures in
        // such a test may just follow from this one.
        vendor_->InitTQSdk();
        Settle();
        ASSERT_EQ(CountBus("TQSdkInitSuccess"), 1);
        ClearRecords();
    }
    void SignIn(TQAccountType type) {
        // Needs a started SDK. Clearing the records afterwards keeps the session, so tests begin
        // signed in with empty lists.
        vendor_->TryLogin(type, false);
        Settle();
        ASSERT_TRUE(vendor_->ActiveTQSession.has_value());
        ClearRecords();
    }
    std::vector<std::string> AccountCalls() const { return CallsTo(Sdk::kAccountClass); }
    int Logins() const {
        int count = 0;
        // Matching at position 0 counts "login(2)" but neither "logout()" nor "bindOrLogin(2)".
        for (const auto& call : AccountCalls()) count += call.rfind("login(", 0) == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(VendorManAccountsTest, FirstStartRegistersEveryDelegateAndInstalls) {
    vendor_->InitTQSdk();
    Settle();
    Strings calls;
    for (const auto& call : Sdk().Calls()) calls.push_back(call.ToString());
    // The analytics channel's first use records the graphics facts (tested with the facades).
    const auto graphics = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
        return call.rfind("TQThinkinggameWrapper.userSet(1, ", 0) == 0;
    });
    // Erasing the end iterator is undefined, so the test stops here if the call is absent. Once it
    // is removed, the rest can be compared in exact order.
    ASSERT_NE(graphics, calls.end());
    calls.erase(graphics);
    const Strings expected{
        "TQSdkWrapper.setDelegate(" + kProxy + ")",
        R"(TQSdkWrapper.install(""))",
        "TQAccountWrapper.setDelegate(" + kProxy + ")",
        "TQFacebookWrapper.setDelegate(" + kProxy + ")",
        "TQHelpshiftWrapper.setDelegate(" + kProxy + ")",
        "TQSurveyWrapper.setDelegate(" + kProxy + ")",
        "TQAppRateWrapper.setDelegate(" + kProxy + ")",
        "TQConfigVessaWrapper.setDelegate(" + kProxy + ")",
        // The install success, once more through the shell's main-thread queue:
        R"(TQThinkinggameWrapper.userSet(0, "{\"is_FBuser\":\"False\"}"))",
        "TQDynamiclinkVessaWrapper.setDelegate(" + kProxy + ")",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(BusEvents(), Strings{"TQSdkInitSuccess"});
    for (const char* line : {"track before login Request VendorMan_InitTQSdk_Start", "TQSDK Start init",
                             "track before login Request VendorMan_InitTQSdk_Finish",
                             "track before login Request VendorMan_OnSdkInstallSuccess", "TQSDK Inited"}) {
        EXPECT_EQ(CountLog(line), 1) << line;
    }
}

TEST_F(VendorManAccountsTest, ASecondStartReportsSuccessAtOnceWithoutRegisteringAgain) {
    StartSdk();
    vendor_->InitTQSdk();
    EXPECT_EQ(BusEvents(), Strings{"TQSdkInitSuccess"});  // sent inside the call
    EXPECT_EQ(Sdk().CallsTo(Sdk::kCoreClass), Strings{"isSdkInstalled()"});
    // One call in total means the installed check was enough: no delegate was set again on any
    // class.
    EXPECT_EQ(Sdk().Calls().size(), 1U);
}

TEST_F(VendorManAccountsTest, AFailedInstallReportsAndARetryStartsAgain) {
    // The failure setting stays on until it is turned off, so the retry below has to reset it.
    Sdk().SetFailing(Sdk::Operation::Install, true);
    vendor_->InitTQSdk();
    Settle();
    EXPECT_EQ(BusEvents(), Strings{"TQSdkInitError(1003, simulated failure)"});
    EXPECT_EQ(
        CountLog(R"(VendorMan::OnSdkInstallError string={"errorCode":1003,"extra":"simulated failure"})"), 1);

    ClearRecords();
    Sdk().SetFailing(Sdk::Operation::Install, false);
    vendor_->InitTQSdk();  // the SDK is still not installed: the whole start runs again
    Settle();
    EXPECT_EQ(Sdk().CallsTo(Sdk::kCoreClass),
              (Strings{"isSdkInstalled()", "setDelegate(" + kProxy + ")", R"(install(""))"}));
    // The single account call is the delegate registration, made again because the first start did
    // not complete.
    EXPECT_EQ(Sdk().CallsTo(Sdk::kAccountClass).size(), 1U);
    EXPECT_EQ(BusEvents(), Strings{"TQSdkInitSuccess"});
}

TEST_F(VendorManAccountsTest, LoginSuccessKeepsTheSessionAndReportsIt) {
    StartSdk();
    vendor_->TryLogin(TQAccountType::QPAccountTypeFacebook, false);
    // Checked before any frame runs: the account type is remembered when login is requested, not
    // when it succeeds. A later re-login depends on it.
    EXPECT_EQ(vendor_->mLastAccountType, TQAccountType::QPAccountTypeFacebook);
    Settle();
    // The module first asks whether a user is logged in, and the answer decides between login and
    // bindOrLogin. The 2 is the number sent for Facebook.
    EXPECT_EQ(AccountCalls(), (Strings{"isUserLoggedIn()", "login(2)", "getBindSocialInfo()"}));
    EXPECT_EQ(CallsTo(Sdk::kFacebookClass), Strings{"getUserData()"});
    // The payload tells whether this was an automatic re-login; here the login was asked for
    // directly, so it is false.
    EXPECT_EQ(BusEvents(), Strings{"TQLoginSuccess(false)"});
    // The Facebook user's data follows the login: game event 74.
    EXPECT_EQ(bridge_->Texts(), (Strings{"GameEvent72(false)", "GameEvent74"}));
    ASSERT_TRUE(vendor_->ActiveTQSession.has_value());
    EXPECT_EQ(vendor_->ActiveTQSession->Qpid, "20000001");
    EXPECT_EQ(vendor_->GetQpid(), "20000001");
    EXPECT_TRUE(vendor_->HasBindSocialPlatform(TQAccountType::QPAccountTypeFacebook));
    EXPECT_FALSE(vendor_->HasBindSocialPlatform(TQAccountType::QPAccountTypeApple));
    EXPECT_EQ(CountLog("SetTQSession qpid=20000001, accType=QPAccountTypeFacebook"), 1);

    // A guest session asks no Facebook data.
    ClearRecords();
    vendor_->Logout();
    // Set before frames run, so it already holds when the logout answer is handled. Left true, the
    // logout would log in with Facebook again and the guest login would not be tested.
    bridge_->inLoginScene = false;
    Settle();
    vendor_->TryLogin(TQAccountType::QPAccountTypeExpress, false);
    Settle();
    EXPECT_TRUE(CallsTo(Sdk::kFacebookClass).empty());
}

TEST_F(VendorManAccountsTest, TryLoginWhileSignedInBindsOrLogsIn) {
    StartSdk();
    SignIn(TQAccountType::QPAccountTypeExpress);
    vendor_->TryLogin(TQAccountType::QPAccountTypeFacebook, false);
    Settle();
    EXPECT_EQ(AccountCalls(), (Strings{"isUserLoggedIn()", "bindOrLogin(2)", "getBindSocialInfo()"}));
    EXPECT_EQ(BusEvents(), Strings{"TQBindOrLoginSuccess(true)"});
    // Not from the settings screen: only the Facebook user's data reaches the game module.
    EXPECT_EQ(bridge_->Texts(), Strings{"GameEvent74"});
    EXPECT_EQ(CountLog("BindOrLogin Suc True"), 1);

    ClearRecords();
    // With true as the second argument the game module gets OnBindOrLoginSuccess, which the call
    // above with false did not cause.
    vendor_->TryLogin(TQAccountType::QPAccountTypeGoogle, true);
    Settle();
    EXPECT_EQ(BusEvents(), Strings{"TQBindOrLoginSuccess(true)"});
    EXPECT_EQ(bridge_->Texts(), Strings{"OnBindOrLoginSuccess(true)"});

    ClearRecords();
    Sdk().SetFailing(Sdk::Operation::BindOrLogin, true);
    vendor_->TryLogin(TQAccountType::QPAccountTypeApple, true);
    Settle();
    EXPECT_EQ(BusEvents(), Strings{"TQBindOrLoginError(1003, simulated failure)"});
}

TEST_F(VendorManAccountsTest, LogoutWithReloginAfterLogoutLogsInAgainOnce) {
    StartSdk();
    SignIn(TQAccountType::QPAccountTypeGoogle);
    // Outside the login scene a plain logout stays logged out, so the flag on the next line is the
    // sole cause of the new login.
    bridge_->inLoginScene = false;
    vendor_->ReloginAfterLogout = true;
    vendor_->Logout();
    Settle();
    EXPECT_FALSE(vendor_->ReloginAfterLogout);
    EXPECT_EQ(AccountCalls(), (Strings{"logout()", "login(10)", "getBindSocialInfo()"}));
    // The game hears of the logout after the new login was asked for.
    ASSERT_EQ(bridge_->Texts(), (Strings{"GameEvent73", "GameEvent72(true)"}));
    // Entry 0 is GameEvent73. Two Java calls had arrived by then, logout() and login(10), so the
    // new login was requested before the game was told.
    EXPECT_EQ(bridge_->sent[0].javaCallsBefore, 2U);
    EXPECT_EQ(BusEvents(), Strings{"TQLoginSuccess(true)"});
    EXPECT_EQ(CountLog("OnLogout relogin=True"), 1);

    // The flag was used once: the next logout does not log in again, and the next login is a new one.
    ClearRecords();
    vendor_->Logout();
    Settle();
    EXPECT_EQ(AccountCalls(), Strings{"logout()"});
    EXPECT_FALSE(vendor_->ActiveTQSession.has_value());
    // A false payload below proves that no re-login state was left over from the first logout.
    vendor_->TryLogin(TQAccountType::QPAccountTypeGoogle, false);
    Settle();
    EXPECT_EQ(BusEvents(), Strings{"TQLoginSuccess(false)"});
}

TEST_F(VendorManAccountsTest, LogoutInTheLoginSceneLogsInAgainWithTheLastAccount) {
    StartSdk();
    SignIn(TQAccountType::QPAccountTypeApple);
    vendor_->Logout();  // the game module is not loaded: the login scene is showing
    Settle();
    EXPECT_EQ(AccountCalls(), (Strings{"logout()", "login(12)", "getBindSocialInfo()"}));
    EXPECT_EQ(BusEvents(), Strings{"TQLoginSuccess(true)"});
}

TEST_F(VendorManAccountsTest, ALoginErrorLogsOutWithoutLoggingInAgain) {
    StartSdk();
    Sdk().SetFailing(Sdk::Operation::Login, true);
    vendor_->TryLogin(TQAccountType::QPAccountTypeFacebook, false);  // e.g. the player cancels
    // More frames than the default, so that a loop of failed login, logout and new login would
    // show up as extra calls in the list.
    Settle(10);
    EXPECT_EQ(AccountCalls(), (Strings{"isUserLoggedIn()", "login(2)", "logout()"}));
    EXPECT_EQ(BusEvents(), Strings{"TQLoginError(1003, simulated failure)"});
    EXPECT_EQ(bridge_->Texts(), Strings{"GameEvent73"});
    EXPECT_EQ(CountLog(R"(VendorMan::OnLoginError string={"errorCode":1003,"extra":"simulated failure"})"),
              1);

    // Any other logout in the login scene still logs in again.
    Sdk().SetFailing(Sdk::Operation::Login, false);
    vendor_->TryLogin(TQAccountType::QPAccountTypeFacebook, false);
    Settle();
    // Drops the successful login just made, so the one login counted below can only come from the
    // logout.
    ClearRecords();
    vendor_->Logout();
    Settle();
    EXPECT_EQ(Logins(), 1);
    EXPECT_EQ(BusEvents(), Strings{"TQLoginSuccess(true)"});
}

TEST_F(VendorManAccountsTest, AFailedAutomaticReloginClearsTheReloginFlag) {
    StartSdk();
    SignIn(TQAccountType::QPAccountTypeGoogle);
    Sdk().SetFailing(Sdk::Operation::Login, true);
    vendor_->Logout();  // login scene: re-login, which fails
    Settle(10);
    // The logout starts one login; its failure must not start a second, even though the login
    // scene is still showing.
    EXPECT_EQ(Logins(), 1);
    EXPECT_EQ(CountBus("TQLoginError(1003, simulated failure)"), 1);
    EXPECT_FALSE(vendor_->SessionExpireRelogin());

    ClearRecords();
    Sdk().SetFailing(Sdk::Operation::Login, false);
    vendor_->TryLogin(TQAccountType::QPAccountTypeGoogle, false);
    Settle();
    // If the failed re-login had left its flag set, this ordinary login would report true.
    EXPECT_EQ(BusEvents(), Strings{"TQLoginSuccess(false)"});
}

TEST_F(VendorManAccountsTest, LoginUseLastAccountNeedsAnEarlierLogin) {
    StartSdk();
    vendor_->LoginUseLastAccount();
    EXPECT_TRUE(AccountCalls().empty());
    // With no earlier login the account type is still Unknown, which the log line shows, and the
    // SDK is not called.
    EXPECT_EQ(CountLog("LoginUseLastAccountQPAccountTypeUnknown"), 1);
}

TEST_F(VendorManAccountsTest, SuccessWithoutAReadableSessionIsTheMatchingError) {
    StartSdk();
    // The first session is valid JSON but holds just a qpid, which is not enough to be accepted.
    // The others have no session or unparsable text. A failed account bind is reported as a
    // bind-or-login error, with no event of its own.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"callback_function_name":"OnLoginSuccess","session":"{\"qpid\":\"1\"}"})",
         "TQLoginError(9999, <null>)"},
        {R"({"callback_function_name":"OnLoginSuccess"})", "TQLoginError(9999, <null>)"},
        {R"({"callback_function_name":"OnBindOrLoginSuccess","isbind":true,"session":"nonsense"})",
         "TQBindOrLoginError(9999, <null>)"},
        {R"({"callback_function_name":"OnBindAccountSuccess","session":"nonsense"})",
         "TQBindOrLoginError(9999, <null>)"},
    };
    for (const auto& [text, event] : cases) {
        ClearRecords();
        // Injects the callback text directly, so no login request is needed to reach the success
        // handlers.
        Sdk().Emit(Sdk::kAccountClass, text);
        Settle();
        EXPECT_EQ(BusEvents(), Strings{event}) << text;
        EXPECT_FALSE(vendor_->ActiveTQSession.has_value());
    }
    // The login's own error path: it asks for a logout, which does not log in again.
    ClearRecords();
    Sdk().Emit(Sdk::kAccountClass, R"({"callback_function_name":"OnLoginSuccess","session":"x"})");
    Settle();
    EXPECT_EQ(AccountCalls(), Strings{"logout()"});
}

TEST_F(VendorManAccountsTest, TheAccountIdOverrideCountsInDeveloperBuildsOnly) {
    StartSdk();
    struct Case {
        bool dev;
        const char* custom;
        bool session;
        const char* qpid;
    };
    // Rows run in order on one module and carry the session along: the third row signs in, the
    // fourth and fifth keep that session, and the last signs out. The override wins in a developer
    // build even without a session, while in other builds it is ignored.
    const std::vector<Case> cases{
        {false, "", false, ""},       {false, "777", false, ""},  {false, "777", true, "20000001"},
        {true, "", true, "20000001"}, {true, "777", true, "777"}, {true, "777", false, "777"},
    };
    for (const Case& c : cases) {
        GameEntityTestAccess::SetDev(c.dev);
        vendor_->SetCustomQpid(c.custom);
        if (c.session && !vendor_->ActiveTQSession) {
            vendor_->TryLogin(TQAccountType::QPAccountTypeExpress, false);
            Settle();
        } else if (!c.session && vendor_->ActiveTQSession) {
            // In the login scene the logout would sign in again and the row would run with a
            // session it must not have.
            bridge_->inLoginScene = false;
            vendor_->Logout();
            Settle();
        }
        EXPECT_EQ(vendor_->GetQpid(), c.qpid) << c.dev << " " << c.custom << " " << c.session;
    }
}

TEST_F(VendorManAccountsTest, TheOverrideIsKeptInThePreferences) {
    vendor_->SetCustomQpid("31337");
    EXPECT_EQ(Engine().GetPreferences().GetString("CUSTOM_QPID"), "31337");
    VendorMan later;
    // This second module was never given the value directly, so it has to come from what the first
    // one stored.
    EXPECT_EQ(later.CustomQpid(), "31337");
    later.SetCustomQpid("");
    EXPECT_EQ(later.CustomQpid(), "");
}

TEST_F(VendorManAccountsTest, NoSessionKeyOrTokenIsLogged) {
    StartSdk();
    SignIn(TQAccountType::QPAccountTypeFacebook);
    vendor_->TryLogin(TQAccountType::QPAccountTypeGoogle, true);
    // No frames run between the bind request and the logout, so the answers to both are handled
    // during the same Settle.
    bridge_->inLoginScene = false;
    vendor_->Logout();
    Settle();
    // Guards against an empty pass: the search below proves something only if the SDK has handed
    // out secrets to look for.
    ASSERT_GE(Sdk().Secrets().size(), 2U);
    EXPECT_TRUE(LinesWithSecrets().empty());
}

TEST_F(VendorManAccountsTest, ShutdownUnhooksTheFrameScheduler) {
    // The hook exists before the SDK is started. Comparing with the earlier count keeps other
    // subscribers out of the result.
    const std::size_t hooked = GameEntity::OnUpdate().Count();
    vendor_->Shutdown();
    EXPECT_EQ(GameEntity::OnUpdate().Count(), hooked - 1);
    vendor_->Shutdown();  // twice is harmless
}

TEST_F(VendorManAccountsTest, AnAnswerQueuedForAModuleThatWentReachesNobody) {
    StartSdk();
    Sdk().Emit(Sdk::kSurveyClass, R"({"callback_function_name":"OnSurveySubmitSuccess","message":"late"})");
    Sdk().WaitIdle();  // in the main-thread queue now, the module not yet told
    // The hub drops its pointer first, then the fixture drops its bridge pointer, because
    // destroying the module destroys the bridge too.
    GameEntityTestAccess::SetVendor(nullptr);
    bridge_ = nullptr;
    vendor_.reset();
    Settle();
    // The queued answer is drained after the module is gone; an action failing there would leave
    // this error on the console.
    EXPECT_EQ(CountConsole(engine::LogType::Error, "synMainThread action failed"), 0);
}

TEST_F(VendorManAccountsTest, IOSAccountServicesGoToTheGameModule) {
    vendor_->OnRemoveIOSAccountSuccess("5");
    vendor_->OnRemoveIOSAccountStatus("5", 1);
    // The status call adds no entry, so the game module hears of the removal once. Neither call
    // needs a started SDK.
    EXPECT_EQ(bridge_->Texts(), Strings{"OnRemoveIOSAccountSuccess(5)"});
}

}  // namespace
}  // namespace bingo

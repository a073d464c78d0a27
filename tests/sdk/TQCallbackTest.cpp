/*
 * Checks the way back from the SDK: a JSON text emitted for a Java class is queued, and a later
 * engine frame turns it into a call on the delegate. Each test emits texts, waits for the SDK's
 * thread, runs a frame, and compares the recorded calls with the expected ones. Texts that cannot
 * be read must leave a console line and must not stop the texts behind them. The last tests check
 * that session keys and tokens stay out of the console.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/JsonParseGuard.h"
#include "sdk/TQAccount.h"
#include "sdk/TQFacebook.h"
#include "sdk/TQHelpshift.h"
#include "sdk/TQSdk.h"
#include "sdk/TQSurvey.h"
#include "tests/sdk/RecordingDelegate.h"
#include "tests/sdk/SdkFixture.h"

namespace bingo {
namespace {

using namespace tessaro;
using Sdk = android::SimulatedVessaSdk;

// Registers one recording delegate with five facades before the test body runs, so a test can emit
// a callback straight away. Calls from all five end up in the same list, which keeps their order
// across facades.
class TQCallbackTest : public testing::SdkFixture {
protected:
    TQCallbackTest() {
        TQSdk::Instance().SetDelegate(&delegate_);
        TQAccount::Instance().SetDelegate(&delegate_);
        TQFacebook::Instance().SetDelegate(&delegate_);
        TQHelpshift::Instance().SetDelegate(&delegate_);
        TQSurvey::Instance().SetDelegate(&delegate_);
    }
    // The facades are given this object's address. TearDown resets them while the fixture still
    // exists, so the delegate outlives their use of it.
    testing::RecordingDelegate delegate_;
};

TEST_F(TQCallbackTest, CallbacksFromTheSdkThreadArriveInOrderOnTheNextFrame) {
    for (int i = 0; i < 5; ++i) {
        Sdk().Emit(Sdk::kSurveyClass, R"({"callback_function_name":"OnSurveySubmitSuccess","message":"m)" +
                                          std::to_string(i) + R"("})");
    }
    // WaitIdle only lets the SDK's thread finish and runs no frame, unlike Pump. That makes the
    // queued but undelivered state visible to the next check.
    Sdk().WaitIdle();
    EXPECT_TRUE(delegate_.calls.empty());  // nothing runs on the SDK's thread
    Step();
    EXPECT_EQ(delegate_.calls,
              (std::vector<std::string>{"OnSurveySubmitSuccess(m0)", "OnSurveySubmitSuccess(m1)",
                                        "OnSurveySubmitSuccess(m2)", "OnSurveySubmitSuccess(m3)",
                                        "OnSurveySubmitSuccess(m4)"}));
    // A second frame must find the queue empty; the count would grow beyond 5 if delivered texts
    // were kept.
    Step();
    EXPECT_EQ(delegate_.calls.size(), 5U);
}

TEST_F(TQCallbackTest, ActionsQueuedDuringTheDrainRunInTheSameFrame) {
    std::vector<int> order;
    // The inner action is added while the outer one is running, so a drain that took a snapshot of
    // the queue would leave 2 for the next frame. Only one Step follows, so both must run in it.
    TQSdk::MainThreadEnqueue([&] {
        order.push_back(1);
        TQSdk::MainThreadEnqueue([&] { order.push_back(2); });
    });
    // A null action is reported with one console line and must not disturb the actions already
    // queued.
    TQSdk::MainThreadEnqueue(nullptr);
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(CountConsole(engine::LogType::Log, "[tq] synMainThread enqueue action is null"), 1);
}

TEST_F(TQCallbackTest, BadCallbacksAreLoggedAndTheDrainGoesOn) {
    // Two of these seven texts reach a recorded delegate method, and both must appear although the
    // texts between them fail. The name that no facade knows is included only to show that it does
    // not stop the drain.
    const std::vector<std::string> texts{
        "not json at all",
        R"(["callback_function_name"])",
        R"({"message":"no name"})",
        R"({"callback_function_name":"OnSomethingNew"})",
        R"({"callback_function_name":"OnSurveySubmitSuccess","message":"first"})",  // the delegate throws
                                                                                    // here
        R"({"callback_function_name":"qpDidReceiveUnreadMessagesCount"})",  // a required key is missing
        R"({"callback_function_name":"OnSurveySubmitSuccess","message":"last"})",
    };
    for (const auto& text : texts) {
        // Only the unread count text belongs to Helpshift; the others go through the survey class.
        Sdk().Emit(text.find("qpDid") != std::string::npos ? Sdk::kHelpshiftClass : Sdk::kSurveyClass, text);
    }
    delegate_.throwNext = false;
    Sdk().WaitIdle();
    // Armed only after the SDK's thread is idle, so the flag is not changed while that thread is
    // working. The throw then hits the first delegate call of the frame, the one with "first". It
    // is recorded and also logged as failed, so the delegate notes the call before it throws.
    delegate_.throwNext = true;
    Step();
    EXPECT_EQ(delegate_.calls,
              (std::vector<std::string>{"OnSurveySubmitSuccess(first)", "OnSurveySubmitSuccess(last)"}));
    // The line gives the size of the text, here 15 bytes, and not the text itself, since a
    // callback may carry a key.
    EXPECT_EQ(CountConsole(engine::LogType::Log,
                           "[tq] onCommonResult: callback text of 15 bytes ignored: not JSON"),
              1);
    EXPECT_EQ(CountConsole(engine::LogType::Log, "ignored: not a JSON object"), 1);
    EXPECT_EQ(CountConsole(engine::LogType::Log, "ignored: no callback_function_name"), 1);
    EXPECT_EQ(CountConsole(engine::LogType::Log,
                           "[tq] onCommonResult: OnSurveySubmitSuccess failed: delegate failed"),
              1);
    EXPECT_EQ(
        CountConsole(
            engine::LogType::Log,
            "[tq] onCommonResult: qpDidReceiveUnreadMessagesCount failed: 'hsMessagesCount' is missing"),
        1);
}

TEST_F(TQCallbackTest, ADeeplyNestedCallbackIsIgnored) {
    // This makes 400000 brackets in balanced pairs, so the text is well formed and only its depth
    // can get it refused. The depth limit must act before anything recurses through the levels.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    Sdk().Emit(Sdk::kSurveyClass,
               R"({"callback_function_name":"OnSurveySubmitSuccess","message":)" + deep + "}");
    Sdk().Emit(Sdk::kSurveyClass, R"({"callback_function_name":"OnSurveySubmitSuccess","message":"next"})");
    Pump();
    // The text behind the refused one still arrives, so the refusal ends that text and not the
    // frame.
    EXPECT_EQ(delegate_.calls, std::vector<std::string>{"OnSurveySubmitSuccess(next)"});
    EXPECT_EQ(CountConsole(engine::LogType::Log, "ignored: not JSON (nested deeper than " +
                                                     std::to_string(engine::kMaxJsonDepth) + " levels)"),
              1);
}

TEST_F(TQCallbackTest, CoreCallbacksReachTheirMethods) {
    // Errors and permissions arrive as JSON texts inside a string, so they are parsed a second
    // time. An error without "extra" is recorded as <null>, a status may be the number 3 or the
    // string "2", and permission values of either kind become text, as in camera=1;mic=no;. The
    // marketing callback hands on the whole text, unknown keys included.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"callback_function_name":"OnSdkInstallSuccess"})", "OnSdkInstallSuccess()"},
        {R"({"callback_function_name":"OnSdkInstallError","error":"{\"errorCode\":101}"})",
         "OnSdkInstallError(101, <null>)"},
        {R"({"callback_function_name":"OnSdkReceiveNotificationMessage","channel":"fcm","appState":1,"message":"hi"})",
         "OnReceiveNotificationMessage(fcm, 1, hi)"},
        {R"({"callback_function_name":"OnPushNotificationClickBack","pushMessage":"pm"})",
         "OnPushNotificationClickBack(pm)"},
        {R"({"callback_function_name":"OnNotificationAuthorizationStatus","status":3})",
         "OnNotificationAuthorizationStatus(3)"},
        {R"({"callback_function_name":"OnGetNotificationAuthorizationStatus","status":"2"})",
         "OnGetNotificationAuthorizationStatus(2)"},
        {R"({"callback_function_name":"OnSdkPushRegisterReadyMessage","isRegister":true,"pushToken":"pt"})",
         "OnSdkPushRegisterReadyMessage(true, pt)"},
        {R"({"callback_function_name":"OnReceiveMarketingMessage","x":1})",
         R"(OnReceiveMarketingMessage({"callback_function_name":"OnReceiveMarketingMessage","x":1}))"},
        {R"({"callback_function_name":"OnRequestPermissionResult","permissions":"{\"camera\":1,\"mic\":\"no\"}"})",
         "OnRequestPermissionResult(camera=1;mic=no;)"},
        {R"({"callback_function_name":"OnQueryDeviceLevelSuccess","query_result":"high"})",
         "OnQueryDeviceLevelSuccess(high)"},
        {R"({"callback_function_name":"OnQueryDeviceLevelFail"})", "OnQueryDeviceLevelFail()"},
        {R"({"callback_function_name":"clipPhotoPathSuccess","path":"/p"})", "clipPhotoPathSuccess(/p)"},
        {R"({"callback_function_name":"clipPhotoPathFailed","error":"{\"errorCode\":4,\"extra\":\"e\"}"})",
         "clipPhotoPathFailed(4, e)"},
    };
    for (const auto& [text, expected] : cases) {
        // Emptied for each case, so the comparison also fails if a text causes a second call.
        delegate_.calls.clear();
        Sdk().Emit(Sdk::kCoreClass, text);
        Pump();
        EXPECT_EQ(delegate_.calls, std::vector<std::string>{expected}) << text;
    }
    Sdk().Emit(Sdk::kCoreClass, R"({"callback_function_name":"showPictureCallback","path":"/p"})");
    // Nothing has been delivered yet, because no frame has run since Emit, so this clears only the
    // call left by the last case.
    delegate_.calls.clear();
    Pump();
    EXPECT_TRUE(delegate_.calls.empty());
}

TEST_F(TQCallbackTest, AccountCallbacksReachTheirMethods) {
    // Unreadable parts do not suppress the callback: a broken session still gives OnLoginSuccess
    // without a session, and a garbage error gives code 9999. The social details are accepted both
    // as an object and as a JSON text, and "gc" becomes the Game Center type. The number 17 in the
    // switch callback is mapped to the Google PGS type.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"callback_function_name":"OnLoginSuccess","session":"{\"qpid\":\"9\",\"session_key\":\"k\",\"account_type\":\"apple\",\"expire_on\":1}"})",
         "OnLoginSuccess(9, QPAccountTypeApple)"},
        {R"({"callback_function_name":"OnLoginSuccess","session":"broken"})", "OnLoginSuccess(<no session>)"},
        {R"({"callback_function_name":"OnBindOrLoginSuccess","isbind":false,"session":"{\"qpid\":\"9\",\"session_key\":\"k\",\"account_type\":\"google\",\"expire_on\":1}"})",
         "OnBindOrLoginSuccess(false)(9, QPAccountTypeGoogle)"},
        {R"({"callback_function_name":"OnLoginError","error":"{\"errorCode\":12,\"extra\":\"cancel\"}"})",
         "OnLoginError(12, cancel)"},
        {R"({"callback_function_name":"OnBindAccountError","error":"garbage"})",
         "OnBindAccountError(9999, <null>)"},
        {R"({"callback_function_name":"OnLogout"})", "OnLogout()"},
        {R"({"callback_function_name":"OnResetPasswordSuccess","qpid":"7"})", "OnResetPasswordSuccess(7)"},
        {R"({"callback_function_name":"OnGetBindInfoSuccess","qpid":"7","email":"e@x","social_detail":{"facebook":{"social_id":"s","nick_name":"N"},"gc":{"social_id":"g","nick_name":"G"}}})",
         "OnGetBindInfoSuccess(7, [QPAccountTypeFacebook:s:N;QPAccountTypeGameCenter:g:G;], e@x)"},
        {R"({"callback_function_name":"OnGetBindInfoSuccess","qpid":"7","email":"","social_detail":"{\"apple\":{\"social_id\":\"a\",\"nick_name\":\"A\"}}"})",
         "OnGetBindInfoSuccess(7, [QPAccountTypeApple:a:A;], )"},
        {R"({"callback_function_name":"OnSwitchPGSAccountStatus","TQSwitchAccountStatus":2,"TQAccountType":17,"needlogout":true,"currentQpid":"1","toQpid":"2"})",
         "OnSwitchPGSAccountStatus(2, QPAccountTypeGooglePgs, true, 1, 2)"},
        {R"({"callback_function_name":"OnCountryCallingCodeSuccess","message":"+33"})",
         "OnCountryCallingCodeSuccess(+33)"},
    };
    for (const auto& [text, expected] : cases) {
        delegate_.calls.clear();
        Sdk().Emit(Sdk::kAccountClass, text);
        Pump();
        EXPECT_EQ(delegate_.calls, std::vector<std::string>{expected}) << text;
    }
}

// A success whose message is not JSON is turned into the error callback with code 9999, so the
// delegate still gets an answer. The share result behind it is delivered as usual.
TEST_F(TQCallbackTest, FacebookUserDataThatCannotBeReadIsAnError) {
    Sdk().Emit(Sdk::kFacebookClass,
               R"({"callback_function_name":"OnGetUserDataSuccess","message":"<html>"})");
    Sdk().Emit(Sdk::kFacebookClass, R"({"callback_function_name":"OnShareSuccess","post_id":"p1"})");
    Pump();
    EXPECT_EQ(delegate_.calls,
              (std::vector<std::string>{"OnGetUserDataError(9999, <null>)", "OnShareSuccess(p1)"}));
}

TEST_F(TQCallbackTest, NoSessionKeyOrTokenReachesALogLine) {
    TQAccount::Instance().Login(TQAccountType::QPAccountTypeFacebook);
    Pump();
    TQFacebook::Instance().GetUserData();
    TQAccount::Instance().BindOrLogin(TQAccountType::QPAccountTypeGoogle);
    Sdk().Emit(
        Sdk::kCoreClass,
        R"({"callback_function_name":"OnSdkPushRegisterReadyMessage","isRegister":true,"pushToken":"push-secret-1"})");
    // Not JSON, so there are no keys to redact by name; the line must leave out the whole text.
    Sdk().Emit(Sdk::kAccountClass, "session_key=push-secret-2 not json");
    Pump();
    // Without any secrets handed out, LinesWithSecrets would be empty whatever was logged, and the
    // check below would prove nothing.
    ASSERT_FALSE(Sdk().Secrets().empty());
    // The login, the user data, the bind and the push token make four calls; the text that is not
    // JSON makes none.
    EXPECT_EQ(delegate_.calls.size(), 4U);
    EXPECT_TRUE(LinesWithSecrets().empty());
    for (const auto& line : ConsoleLines()) {
        // These two values are made up by the test and not handed out by an SDK operation, so they
        // are looked for by name.
        EXPECT_EQ(line.message.find("push-secret"), std::string::npos) << line.message;
    }
    // Shows that callbacks were logged at all, so the missing secrets are due to redaction and not
    // to silence.
    EXPECT_GT(CountConsole(engine::LogType::Log, "[tq] onCommonResult:"), 0);
}

TEST_F(TQCallbackTest, ASessionTextAfterWhiteSpaceIsReadAndStillNotLogged) {
    // In the raw string \n is a JSON escape, so the decoded session begins with a newline and two
    // spaces. A redaction that looked only for a brace as the first character would take it for
    // plain text and log the key.
    Sdk().Emit(
        Sdk::kAccountClass,
        R"({"callback_function_name":"OnLoginSuccess","session":"\n  {\"qpid\":\"9\",\"session_key\":\"sk-spaced-secret\",\"account_type\":\"apple\",\"expire_on\":1}"})");
    Pump();
    EXPECT_EQ(delegate_.calls, std::vector<std::string>{"OnLoginSuccess(9, QPAccountTypeApple)"});
    for (const auto& line : ConsoleLines()) {
        EXPECT_EQ(line.message.find("sk-spaced-secret"), std::string::npos) << line.message;
    }
}

}  // namespace
}  // namespace bingo

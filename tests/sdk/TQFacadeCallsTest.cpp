/*
 * Checks the way out to the SDK: each facade operation is run and the Java calls recorded by the
 * simulated SDK are compared as text. The same style of table covers refused arguments, which must
 * leave a console line and make no call. Further tests cover what facades do around a call, such
 * as recording graphics facts on first use, keeping the drain object across scene loads and
 * dropping console lines in production. The last fixture runs without the bridge, where calls are
 * skipped and default answers returned.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "sdk/TQAccount.h"
#include "sdk/TQAdjust.h"
#include "sdk/TQAppRate.h"
#include "sdk/TQFacades.h"
#include "sdk/TQFacebook.h"
#include "sdk/TQFirebaseDynamicLink.h"
#include "sdk/TQGoogleAnalytics.h"
#include "sdk/TQHelpshift.h"
#include "sdk/TQRemoteConfig.h"
#include "sdk/TQSdk.h"
#include "sdk/TQSdkMono.h"
#include "sdk/TQSdkUtils.h"
#include "sdk/TQSettings.h"
#include "sdk/TQSurvey.h"
#include "sdk/TQThinkingGame.h"
#include "tests/sdk/RecordingDelegate.h"
#include "tests/sdk/SdkFixture.h"

namespace bingo {
namespace {

using namespace tessaro;
using Sdk = android::SimulatedVessaSdk;

// The delegate is not registered here, because some tests depend on a facade without one and
// others count the setDelegate calls. Each test that needs it passes it on itself.
class TQFacadeCallsTest : public testing::SdkFixture {
protected:
    testing::RecordingDelegate delegate_;
};

// How the simulated SDK writes a callback proxy among the arguments. It holds only the interface
// name, so the same text fits each facade's setDelegate.
constexpr const char* kProxy = "proxy<com.tessaro.sdk.vessa3d.core.TQSDKVessaCallBack>";

TEST_F(TQFacadeCallsTest, EachOperationMakesOneJavaCall) {
    TQThinkingGame::Instance();  // its first use sets the graphics properties; seen in its own test
    // The name is used only in failure messages, to tell which row of the table went wrong.
    struct Case {
        const char* name;
        std::function<void()> operation;
        std::string expected;
    };
    // The rows run in order on the same facades, so TQSdk.SetDelegate has to stand before Install
    // and IsSdkInstalled, which make no Java call without a delegate. Enum arguments cross as
    // plain numbers: ADJUST as 16, a Facebook login as 2, a Google bind as 10. Some Java methods
    // are named differently from the facade's, for example trackEvent of TQGoogleAnalytics, which
    // calls traceEvent, and inAppReviewStore, which calls inAppReview.
    const std::vector<Case> cases{
        {"TQSdk.SetDelegate", [&] { TQSdk::Instance().SetDelegate(&delegate_); },
         std::string("TQSdkWrapper.setDelegate(") + kProxy + ")"},
        {"TQSdk.Install", [] { TQSdk::Instance().Install(); }, R"(TQSdkWrapper.install(""))"},
        {"TQSdk.IsSdkInstalled", [] { TQSdk::Instance().IsSdkInstalled(); }, "TQSdkWrapper.isSdkInstalled()"},
        {"TQSdk.TraceData",
         [] { TQSdk::Instance().TraceData("ev", R"({"a":1})", TQDataChannelType::ADJUST); },
         R"(TQSdkWrapper.traceData("ev", "{\"a\":1}", 16))"},
        {"TQSdkUtils.GetAvailableMemory", [] { TQSdkUtils::Instance().GetAvailableMemory(); },
         "TQSdkUtilsWrapper.getAvailableMemory()"},
        {"TQSdkUtils.GotoApplicationStore", [] { TQSdkUtils::Instance().GotoApplicationStore("app.id"); },
         R"(TQSdkUtilsWrapper.gotoGooglePlayStore("app.id"))"},
        {"TQAccount.SetDelegate", [&] { TQAccount::Instance().SetDelegate(&delegate_); },
         std::string("TQAccountWrapper.setDelegate(") + kProxy + ")"},
        {"TQAccount.IsUserLoggedIn", [] { TQAccount::Instance().IsUserLoggedIn(); },
         "TQAccountWrapper.isUserLoggedIn()"},
        {"TQAccount.Login", [] { TQAccount::Instance().Login(TQAccountType::QPAccountTypeFacebook); },
         "TQAccountWrapper.login(2)"},
        {"TQAccount.Logout", [] { TQAccount::Instance().Logout(); }, "TQAccountWrapper.logout()"},
        {"TQAccount.GetBindInfo", [] { TQAccount::Instance().GetBindInfo(); },
         "TQAccountWrapper.getBindSocialInfo()"},
        {"TQAccount.BindOrLogin",
         [] { TQAccount::Instance().BindOrLogin(TQAccountType::QPAccountTypeGoogle); },
         "TQAccountWrapper.bindOrLogin(10)"},
        {"TQFacebook.SetDelegate", [&] { TQFacebook::Instance().SetDelegate(&delegate_); },
         std::string("TQFacebookWrapper.setDelegate(") + kProxy + ")"},
        {"TQFacebook.GetUserData", [] { TQFacebook::Instance().GetUserData(); },
         "TQFacebookWrapper.getUserData()"},
        {"TQFacebook.LogEvent", [] { TQFacebook::Instance().LogEvent("fb_event"); },
         R"(TQFacebookWrapper.logEvent("fb_event"))"},
        {"TQHelpshift.SetDelegate", [&] { TQHelpshift::Instance().SetDelegate(&delegate_); },
         std::string("TQHelpshiftWrapper.setDelegate(") + kProxy + ")"},
        {"TQHelpshift.ShowConversation", [] { TQHelpshift::Instance().ShowConversation(); },
         "TQHelpshiftWrapper.showConversation()"},
        {"TQHelpshift.ShowFAQs", [] { TQHelpshift::Instance().ShowFAQs(); }, "TQHelpshiftWrapper.showFAQs()"},
        {"TQHelpshift.SetCustomTags", [] { TQHelpshift::Instance().SetCustomTags(R"({"prod":""})"); },
         R"(TQHelpshiftWrapper.setCustomTags("{\"prod\":\"\"}"))"},
        {"TQSurvey.SetDelegate", [&] { TQSurvey::Instance().SetDelegate(&delegate_); },
         std::string("TQSurveyWrapper.setDelegate(") + kProxy + ")"},
        {"TQAppRate.SetDelegate", [&] { TQAppRate::Instance().SetDelegate(&delegate_); },
         std::string("TQAppRateWrapper.setDelegate(") + kProxy + ")"},
        {"TQAppRate.inAppReviewStore", [] { TQAppRate::Instance().inAppReviewStore(); },
         "TQAppRateWrapper.inAppReview()"},
        {"TQRemoteConfig.SetDelegate", [&] { TQRemoteConfig::Instance().SetDelegate(&delegate_); },
         std::string("TQConfigVessaWrapper.setDelegate(") + kProxy + ")"},
        {"TQRemoteConfig.FetchAndActivateConfig", [] { TQRemoteConfig::Instance().FetchAndActivateConfig(); },
         "TQConfigVessaWrapper.fetchAndActivateConfig()"},
        {"TQFirebaseDynamicLink.SetDelegate",
         [&] { TQFirebaseDynamicLink::Instance().SetDelegate(&delegate_); },
         std::string("TQDynamiclinkVessaWrapper.setDelegate(") + kProxy + ")"},
        {"TQFirebaseDynamicLink.buildShortDynamicLink",
         [] { TQFirebaseDynamicLink::Instance().buildShortDynamicLink("p=1"); },
         R"(TQDynamiclinkVessaWrapper.buildShortDynamicLink("p=1"))"},
        {"TQFirebaseDynamicLink.requestPayload", [] { TQFirebaseDynamicLink::Instance().requestPayload(); },
         "TQDynamiclinkVessaWrapper.requestPayload()"},
        {"TQGoogleAnalytics.trackEvent", [] { TQGoogleAnalytics::Instance().trackEvent("ga", "{}"); },
         R"(TQGoogleAnalyticsWrapper.traceEvent("ga", "{}"))"},
        {"TQGoogleAnalytics.setUserProperties", [] { TQGoogleAnalytics::Instance().setUserProperties("{}"); },
         R"(TQGoogleAnalyticsWrapper.setUserProperties("{}"))"},
        {"TQThinkingGame.TraceEvent", [] { TQThinkingGame::Instance().TraceEvent("tg", "{}"); },
         R"(TQThinkinggameWrapper.traceEvent("tg", "{}"))"},
        {"TQThinkingGame.UserSet",
         [] { TQThinkingGame::Instance().UserSet(TQUserTraceType::USER_SET, R"({"k":"v"})"); },
         R"(TQThinkinggameWrapper.userSet(0, "{\"k\":\"v\"}"))"},
        {"TQThinkingGame.GetDistinctId", [] { TQThinkingGame::Instance().GetDistinctId(); },
         "TQThinkinggameWrapper.getDistinctId()"},
        {"TQAdjust.trackEvent", [] { TQAdjust::Instance().trackEvent("ab12cd"); },
         R"(TQAdjustWrapper.adjustTrackEvent("ab12cd"))"},
        {"TQAdjust.getCampaign", [] { TQAdjust::Instance().getCampaign(); }, "TQAdjustWrapper.getCampaign()"},
        {"TQAdjust.isHighQualityUserFromAds", [] { TQAdjust::Instance().isHighQualityUserFromAds(); },
         "TQAdjustWrapper.isHighQualityUserFromAds()"},
    };
    for (const Case& c : cases) {
        // Drops the calls of earlier rows, so that the single call expected below can only come
        // from this operation.
        Sdk().ClearCalls();
        c.operation();
        const auto calls = Sdk().Calls();
        // Stops the test on a wrong count, because the next line reads calls[0], which does not
        // exist when nothing was sent.
        ASSERT_EQ(calls.size(), 1U) << c.name;
        EXPECT_EQ(calls[0].ToString(), c.expected) << c.name;
    }
}

TEST_F(TQFacadeCallsTest, BadArgumentsAreLoggedAndNotSent) {
    // Creating this facade makes a userSet call of its own. It is made here and cleared, so that
    // the final check for no calls sees only what the bad arguments caused.
    TQThinkingGame::Instance();
    Sdk().ClearCalls();
    struct Case {
        std::function<void()> operation;
        const char* log;
    };
    // The texts are compared exactly, including the double space that some facades write after the
    // tag. Install is refused because this test never registers a delegate; the null one in the
    // row before it does not count as set.
    const std::vector<Case> cases{
        {[] { TQSdk::Instance().SetDelegate(nullptr); }, "[tq] `sdkDelegate` must not be null."},
        {[] { TQSdk::Instance().Install(); },
         "[tq]  Delegate not set, please call TQSdk.SetDelegate() first."},
        {[] { TQSdk::Instance().TraceData("", "{}", 16); }, "[tq] TraceData eventName is null"},
        {[] { TQAccount::Instance().SetDelegate(nullptr); }, "[tq]  `sdkDelegate` must not be null."},
        {[] { TQFacebook::Instance().SetDelegate(nullptr); }, "[tq]  `sdkDelegate` must not be null."},
        {[] { TQFacebook::Instance().LogEvent(""); }, "[tq] LogEvent `eventName` must not be empty."},
        {[] { TQHelpshift::Instance().SetDelegate(nullptr); }, "[tq] sdkDelegate must not be null."},
        {[] { TQHelpshift::Instance().SetCustomTags(""); }, "[tq] SetCustomTags tagsJson is null"},
        {[] { TQSurvey::Instance().SetDelegate(nullptr); }, "[tq] `sdkDelegate` must not be null."},
        {[] { TQAppRate::Instance().SetDelegate(nullptr); }, "[tq] sdkDelegate must not be null."},
        {[] { TQRemoteConfig::Instance().SetDelegate(nullptr); }, "[tq]  `sdkDelegate` must not be null."},
        {[] { TQFirebaseDynamicLink::Instance().SetDelegate(nullptr); },
         "[tq]  `sdkDelegate` must not be null."},
        {[] { TQGoogleAnalytics::Instance().trackEvent("", "{}"); },
         "[tq] trackEvent `eventName` must not be empty."},
        {[] { TQThinkingGame::Instance().TraceEvent("", "{}"); }, "[tq]  `eventName` must not be empty."},
        {[] { TQThinkingGame::Instance().UserSet(TQUserTraceType::USER_SET, ""); },
         "[tq]  `paramsJson` must not be empty."},
        {[] { TQAdjust::Instance().trackEvent(""); }, "[tq] trackEvent `eventToken` must not be empty."},
    };
    for (const Case& c : cases) {
        // Several facades write the same text, for example the account and Facebook ones for a
        // null delegate. Comparing with the count before the operation shows that this row added
        // exactly one line.
        const int before = CountConsole(engine::LogType::Log, c.log);
        c.operation();
        EXPECT_EQ(CountConsole(engine::LogType::Log, c.log), before + 1) << c.log;
    }
    // Checked once after the loop, so it covers all the rows together.
    EXPECT_TRUE(Sdk().Calls().empty());
}

TEST_F(TQFacadeCallsTest, InstalledIsFalseWithoutAJavaCallUntilADelegateIsSet) {
    // Without a delegate the answer is false and Java is not asked, as the empty call list shows.
    // The list checked further down therefore holds a single isSdkInstalled().
    EXPECT_FALSE(TQSdk::Instance().IsSdkInstalled());
    EXPECT_TRUE(CallsTo(Sdk::kCoreClass).empty());
    TQSdk::Instance().SetDelegate(&delegate_).Install();
    // Delivers the answer to Install, which arrives through the queue like any other callback, and
    // so produces the one recorded OnSdkInstallSuccess().
    Pump();
    EXPECT_TRUE(TQSdk::Instance().IsSdkInstalled());
    EXPECT_EQ(CallsTo(Sdk::kCoreClass), (std::vector<std::string>{std::string("setDelegate(") + kProxy + ")",
                                                                  R"(install(""))", "isSdkInstalled()"}));
    EXPECT_EQ(delegate_.calls, std::vector<std::string>{"OnSdkInstallSuccess()"});
}

TEST_F(TQFacadeCallsTest, ASecondDynamicCallbackWarnsAndIsRegistered) {
    // Kept apart from the fixture's delegate, so that the test can tell which of the two gets the
    // answer.
    testing::RecordingDelegate second;
    TQSdk::Instance();  // its object drains the answers
    TQRemoteConfig::Instance().SetDelegate(&delegate_);
    TQRemoteConfig::Instance().SetDelegate(&second);
    // Only the second registration warns, yet both are sent to Java, so the warning does not mean
    // that the new delegate is refused.
    EXPECT_EQ(CountConsole(engine::LogType::Warning, "[tq]  Delegate has already been set."), 1);
    EXPECT_EQ(CallsTo(Sdk::kRemoteConfigClass).size(), 2U);

    TQRemoteConfig::Instance().FetchAndActivateConfig();
    Pump();
    // The later delegate replaces the earlier one instead of joining it: the answer goes to the
    // second alone.
    EXPECT_TRUE(delegate_.calls.empty());
    ASSERT_EQ(second.calls.size(), 1U);
    // The remote config callback passes on the whole callback text, so the name key is part of the
    // expected value.
    EXPECT_EQ(
        second.calls[0],
        R"(OnRemoteConfigCommon({"callback_function_name":"onFetchAndActivateConfigSuccess","configs":{}}))");
}

TEST_F(TQFacadeCallsTest, ThinkingGameRecordsTheGraphicsFactsOnFirstUse) {
    // The graphics values have to be set before TQThinkingGame is first used, because that use
    // reads and sends them. Changing them later would not alter the recorded call.
    auto& graphics = Engine().GetGraphics();
    graphics.shaderLevel = 45;
    graphics.deviceType = engine::GraphicsDeviceType::Vulkan;
    graphics.deviceVersion = "Vulkan 1.1.128";
    graphics.supportedFormats = {engine::TextureFormat::ASTC_HDR_4x4};
    TQThinkingGame::Instance().TraceEvent("first", "{}");
    TQThinkingGame::Instance().TraceEvent("second", "{}");
    // One userSet comes before the two events and is not repeated for the second. The version
    // "Vulkan 1.1.128" is shortened to Vulkan1_1. Only the HDR format is listed as supported, so
    // ASTC_4x4 is false and ASTC_HDR_4x4 is true. The keys are compared in the order in which they
    // are written.
    EXPECT_EQ(CallsTo(Sdk::kThinkingGameClass),
              (std::vector<std::string>{
                  R"(userSet(1, "{\"tq__graphics_shader_level\":45,\"tq__graphics_device_type\":\"Vulkan\",)"
                  R"(\"tq__graphics_api_version\":\"Vulkan1_1\",\"tq__graphics_ASTC_4x4\":false,)"
                  R"(\"tq__graphics_ASTC_HDR_4x4\":true}"))",
                  R"(traceEvent("first", "{}"))", R"(traceEvent("second", "{}"))"}));
}

TEST_F(TQFacadeCallsTest, CoreFacadeOwnsTheDrainObject) {
    // Using the facade once is enough to create the object whose component drains the queue on the
    // main thread.
    TQSdk::Instance();
    engine::GameObject* object = Engine().FindObject("TQSDKGO");
    // Stops the test here if the object is missing, since the checks below go through the pointer.
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKeptAcrossLoads());
    EXPECT_NE(object->GetComponent<TQSdkMono>(), nullptr);
    Engine().LoadScene("Lobby");
    Step();
    // Looked up again by name, so the check does not rely on the pointer taken before the scene
    // was loaded. If the object went away with its scene, later callbacks would have nothing to
    // drain them.
    EXPECT_NE(Engine().FindObject("TQSDKGO"), nullptr);
}

TEST_F(TQFacadeCallsTest, SdkVersionComesFromTheBuiltInResource) {
    // The expected version is written out here, so it has to be changed together with the
    // resource.
    EXPECT_EQ(TQSdk::GetSdkVersion(), "3.8.2");
}

TEST_F(TQFacadeCallsTest, ProductionDropsTheFacadeLinesUnlessDebuggable) {
    TQSettings production;
    // True stands for production. The settings are replaced before the first facade call, so that
    // no line is written under the former ones.
    production.environment = true;
    TQSettings::SetForTesting(production);
    // An empty token makes trackEvent write a line in the default settings, as the table of bad
    // arguments shows. That makes it a simple probe for whether lines are dropped.
    TQAdjust::Instance().trackEvent("");
    EXPECT_EQ(CountConsole(engine::LogType::Log, "[tq]"), 0);

    // The debug switch brings the lines back although the environment is still production, and the
    // same call now adds its one line.
    TQSdk::Instance().SetDebugable(true);
    TQAdjust::Instance().trackEvent("");
    EXPECT_EQ(CountConsole(engine::LogType::Log, "[tq] trackEvent `eventToken` must not be empty."), 1);
}

// A device without the SDK's classes (or without the bridge): calls are skipped, answers are defaults.
class TQFacadeWithoutBridgeTest : public testing::EngineFixture {
protected:
    // The facades are shared by the whole process, so one left by an earlier test could still hold
    // that test's state. Resetting them makes each look for its Java class again, and the report
    // of a missing class is what the test counts.
    TQFacadeWithoutBridgeTest() { TQFacades::ResetForTesting(); }
    ~TQFacadeWithoutBridgeTest() override { TQFacades::ResetForTesting(); }
    testing::RecordingDelegate delegate_;
};

TEST_F(TQFacadeWithoutBridgeTest, MissingClassesAreReportedAndCallsSkipped) {
    // SetDelegate still returns the facade when the class is missing, so the chained Install can
    // be called and is skipped.
    TQSdk::Instance().SetDelegate(&delegate_).Install();
    EXPECT_FALSE(TQSdk::Instance().IsSdkInstalled());
    EXPECT_EQ(TQAdjust::Instance().getCampaign(), "");
    EXPECT_EQ(CountConsole(engine::LogType::Log, "[tq]  Unable to find org.headless.player.EnginePlayer"), 1);
    // Three operations went to this class, but it is reported once, so the failed lookup is not
    // logged again for each call.
    EXPECT_EQ(CountConsole(engine::LogType::Log, "[tq]  Unable to find com.tessaro.sdk.vessa3d.TQSdkWrapper"),
              1);
    EXPECT_EQ(
        CountConsole(engine::LogType::Log, "[tq]  Unable to find com.tessaro.sdk.vessa3d.TQAdjustWrapper"),
        1);
    Step();
    // A skipped Install gives no answer, neither success nor error, even after a frame has run.
    EXPECT_TRUE(delegate_.calls.empty());
}

}  // namespace
}  // namespace bingo

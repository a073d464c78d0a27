/*
 * Drives VendorMan's tracking calls and compares the exact text that reaches the simulated SDK's
 * call recorder, so the order of JSON entries counts as much as their values. The fixture empties
 * the recorder after the thinking-game facade's first use. Most tests are tables: run one case,
 * compare the recorded strings, go on. Entries set with UpdateCommonEvent are shared static state
 * that later events of the same test pick up. The remaining tests follow the install source from
 * campaign to preferences, the sending of queued A/B rows, and the fixed texts of event names.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hub/PlayerPrefKey.h"
#include "sdk/TQThinkingGame.h"
#include "sdk/TrackBingoEnum.h"
#include "sdk/TrackCommonEnum.h"
#include "sdk/TrackEventName.h"
#include "tests/sdk/VendorFixture.h"
#include "tests/support/GameEntityTestAccess.h"

namespace bingo {
namespace {

using Sdk = android::SimulatedVessaSdk;
using Strings = std::vector<std::string>;

class VendorManAnalyticsTest : public testing::VendorFixture {
protected:
    // Creating the facade must come before ClearCalls. In the other order its one-time property
    // calls would stand in front of the first tracked event, and the comparisons with a whole list
    // would fail.
    VendorManAnalyticsTest() {
        tessaro::TQThinkingGame::Instance();  // its first-use graphics properties are not under test here
        Sdk().ClearCalls();
    }
    // The texts returned here carry no class name, while LastCall(), used for the other channels,
    // puts the wrapper's class in front.
    Strings Events() const { return CallsTo(Sdk::kThinkingGameClass); }
    // Sets a whole new profile, so the fields other than the campaign go back to their defaults.
    void SetCampaign(const std::string& campaign) {
        android::SimulatedVessaSdk::Profile profile;
        profile.campaign = campaign;
        Sdk().SetProfile(profile);
    }
};

// With "level" as the one common entry, its presence at the end of the JSON shows which calls
// merge the common parameters. The ui_click, ui_open, ui_button and err events do. The funnel, the
// integer and text events and the user properties do not.
TEST_F(VendorManAnalyticsTest, ConvenienceEventsAddTheirFixedEntriesAndCommonParameters) {
    VendorMan::UpdateCommonEvent("level", "5");
    // Repeats the key "channel" that TrackUIClick fills itself. The expected text has "from_extra"
    // in first place, so the extra value wins over "windowboard_show" while the key keeps its
    // position.
    const TrackParams channelExtra{{"channel", "from_extra"}, {"boardtype", "61"}};
    struct Case {
        const char* name;
        std::function<void()> track;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"funnel", [] { VendorMan::TrackFunnel(90400); },
         R"(traceEvent("funnel", "{\"funnel_step\":\"90400\"}"))"},
        {"funnel extra",
         [] {
             // The extras are passed by address, so they are a named local that lives until the
             // call returns.
             const TrackParams e{{"step_name", "guest"}};
             VendorMan::TrackFunnel(90410, &e);
         },
         R"(traceEvent("funnel", "{\"funnel_step\":\"90410\",\"step_name\":\"guest\"}"))"},
        {"ui click", [] { VendorMan::TrackUIClick("network_retry"); },
         R"(traceEvent("ui_click", "{\"channel\":\"network_retry\",\"level\":\"5\"}"))"},
        {"ui click extra", [&] { VendorMan::TrackUIClick("windowboard_show", &channelExtra); },
         R"(traceEvent("ui_click", "{\"channel\":\"from_extra\",\"boardtype\":\"61\",\"level\":\"5\"}"))"},
        {"ui open", [] { VendorMan::TrackUIOpen("window_shop", true, false); },
         R"(traceEvent("ui_open", "{\"channel\":\"window_shop\",\"isOpen\":\"True\",\"isInQueue\":\"False\",\"level\":\"5\"}"))"},
        {"button", [] { VendorMan::TrackButtonClick("UIRoot/btnPlay"); },
         R"(traceEvent("ui_button", "{\"channel\":\"UIRoot/btnPlay\",\"level\":\"5\"}"))"},
        {"error",
         [] {
             const TrackParams e{{"status", "500"}};
             VendorMan::TrackError("log_fail", &e);
         },
         R"(traceEvent("err", "{\"error_name\":\"log_fail\",\"status\":\"500\",\"level\":\"5\"}"))"},
        {"ints",
         [] {
             // Integer parameters stay bare JSON numbers: 3, not "3".
             VendorMan::TrackEvent("http_success_after_retry", VendorMan::IntParams{{"count", 3}});
         },
         R"(traceEvent("http_success_after_retry", "{\"count\":3}"))"},
        {"text", [] { VendorMan::TrackEvent("Duplicate_OnTQSdkInitSuccess", std::string("20000001")); },
         R"(traceEvent("Duplicate_OnTQSdkInitSuccess", "20000001"))"},
        {"user set", [] { VendorMan::UserSet("is_FBuser", "True"); },
         R"(userSet(0, "{\"is_FBuser\":\"True\"}"))"},
        {"user set once", [] { VendorMan::UserSetOnce("first_day", "1"); },
         R"(userSet(1, "{\"first_day\":\"1\"}"))"},
    };
    for (const Case& c : cases) {
        // Leaves one case's calls in the recorder. As the comparison is with a list of one, a case
        // that sent a second event would fail too.
        Sdk().ClearCalls();
        c.track();
        EXPECT_EQ(Events(), Strings{c.expected}) << c.name;
    }
    // The log line holds the JSON unescaped, while the recorder shows it as an escaped argument.
    // The log is not cleared between cases, but the other funnel case has step 90410 and does not
    // match.
    EXPECT_EQ(CountLog(R"(<TrackEvent>: funnel {"funnel_step":"90400"})"), 1);
}

// With true as the last argument, missing common entries are added to the caller's own map, and
// keys it already holds are left alone. Here {"level":"7"} becomes level 7 plus vip_level 1,
// although the common level is 6 by then.
TEST_F(VendorManAnalyticsTest, TheCallersValuesWinAndItsMapKeepsTheCommonOnes) {
    VendorMan::UpdateCommonEvent("level", "5");
    VendorMan::UpdateCommonEvent("vip_level", "1");
    VendorMan::UpdateCommonEvent("level", "6");  // replaced in place
    TrackParams params{{"level", "7"}};
    VendorMan::TrackEvent("astc_support", params, true);
    EXPECT_EQ(Events(), Strings{R"(traceEvent("astc_support", "{\"level\":\"7\",\"vip_level\":\"1\"}"))"});
    EXPECT_EQ(params, (TrackParams{{"level", "7"}, {"vip_level", "1"}}));

    Sdk().ClearCalls();
    TrackParams plain{{"pkg", "ResPkg"}};
    // Two common entries are set at this point, yet false keeps both out of the event.
    VendorMan::TrackEvent("potential_anr", plain, false);
    EXPECT_EQ(Events(), Strings{R"(traceEvent("potential_anr", "{\"pkg\":\"ResPkg\"}"))"});
}

TEST_F(VendorManAnalyticsTest, RefreshCommonEventWritesDaysVersionAndSource) {
    GameEntityTestAccess::SetVersion("1.4.2");
    VendorMan::InstallSource() = "VO";
    // The text is the value minus one in float arithmetic: 2.5 gives 1.5, and 0.25 gives -0.75, so
    // there is no floor at zero. Near 1.0e8 neighbouring floats are 8 apart, so subtracting one
    // changes nothing and the text is 1E+08.
    const std::vector<std::pair<float, const char*>> days{
        {3.0F, "2"}, {2.5F, "1.5"}, {1.0F, "0"}, {0.25F, "-0.75"}, {100.125F, "99.125"}, {1.0e8F, "1E+08"}};
    for (const auto& [value, text] : days) {
        VendorMan::RefreshCommonEvent(value);
        EXPECT_EQ(*VendorMan::DictCommonTrackEvent().Find("register_days"), text) << value;
    }
    // Six refreshes leave three entries, because a refresh overwrites its earlier values instead
    // of adding to them.
    EXPECT_EQ(VendorMan::DictCommonTrackEvent(),
              (TrackParams{{"register_days", "1E+08"}, {"app_version", "1.4.2"}, {"install_source", "VO"}}));
}

// The source is derived from the campaign text. An empty campaign counts as Organic, "VO" wins
// over "AEO" when both occur, and the match is case-sensitive, so "tiktok_vo_aeo" yields no
// source.
TEST_F(VendorManAnalyticsTest, InstallSourceIsReportedOncePerInstall) {
    struct Case {
        const char* campaign;
        const char* source;  // null: none yet
    };
    const std::vector<Case> cases{{"", "Organic"},
                                  {"fb_VO_AEO_2024", "VO"},
                                  {"g_AEO_x", "AEO"},
                                  {"tiktok_vo_aeo", nullptr},
                                  {"brand", nullptr}};
    for (const Case& c : cases) {
        // A source stored by the case before would end the next trace at once, as the last step of
        // this loop shows.
        Engine().GetPreferences().DeleteAll();
        VendorMan::ResetForTesting();
        Sdk().ClearCalls();
        SetCampaign(c.campaign);
        vendor_->TraceUserInstallSource();
        if (c.source == nullptr) {
            EXPECT_FALSE(Engine().GetPreferences().HasKey(PlayerPrefKey::INSTALL_SOURCE)) << c.campaign;
            EXPECT_TRUE(CallsTo(Sdk::kGoogleAnalyticsClass).empty());
            // Without a source nothing is stored, so a second trace asks for the campaign again:
            // two getCampaign() calls instead of one.
            vendor_->TraceUserInstallSource();  // asks again
            EXPECT_EQ(CallsTo(Sdk::kAdjustClass), (Strings{"getCampaign()", "getCampaign()"}));
            continue;
        }
        // The raw strings contain real backslashes, because the recorder shows the JSON as an
        // escaped argument, for example
        // {\"install_source\":\"VO\",\"user_campaign\":\"fb_VO_AEO_2024\"}. The same text serves
        // the user property and the event that follows it.
        const std::string properties = std::string(R"({\"install_source\":\")") + c.source +
                                       R"(\",\"user_campaign\":\")" + c.campaign + R"(\"})";
        EXPECT_EQ(CallsTo(Sdk::kGoogleAnalyticsClass),
                  (Strings{"setUserProperties(\"" + properties + "\")",
                           "traceEvent(\"install_source\", \"" + properties + "\")"}))
            << c.campaign;
        // The result must land in three places: the stored preference, the static value and the
        // common event entry.
        EXPECT_EQ(Engine().GetPreferences().GetString(PlayerPrefKey::INSTALL_SOURCE), c.source);
        EXPECT_EQ(VendorMan::InstallSource(), c.source);
        EXPECT_EQ(*VendorMan::DictCommonTrackEvent().Find("install_source"), c.source);

        Sdk().ClearCalls();
        vendor_->TraceUserInstallSource();  // stored: nothing more
        EXPECT_TRUE(Sdk().Calls().empty());
    }
}

TEST_F(VendorManAnalyticsTest, ABTestEventsAreSentAndDrained) {
    vendor_->TraceABTestingEvent();  // none set
    EXPECT_TRUE(Events().empty());
    VendorMan::UpdateCommonEvent("level", "3");
    // A row is a test name followed by its group. The second row has no group and is still sent,
    // with an empty abtest_group.
    VendorMan::ABTestEventData() = std::vector<std::vector<std::string>>{{"shop_v2", "B"}, {"lonely"}};
    vendor_->TraceABTestingEvent();
    EXPECT_EQ(
        Events(),
        (Strings{
            R"(traceEvent("ABTestConfig", "{\"abtest_name\":\"shop_v2\",\"abtest_group\":\"B\",\"level\":\"3\"}"))",
            R"(traceEvent("ABTestConfig", "{\"abtest_name\":\"lonely\",\"abtest_group\":\"\",\"level\":\"3\"}"))"}));
    // The list stays present but empty, so a later trace finds no rows to send twice.
    EXPECT_TRUE(VendorMan::ABTestEventData()->empty());
    EXPECT_EQ(CountLog("<color=#88ff00>--- Trace ABTestConfig: name:shop_v2, group: B</color>"), 1);
}

TEST_F(VendorManAnalyticsTest, OtherChannels) {
    struct Case {
        std::function<void()> track;
        std::string expected;
    };
    const std::vector<Case> cases{
        {[] { VendorMan::TrackAdjust("ab12cd"); }, R"(TQAdjustWrapper.adjustTrackEvent("ab12cd"))"},
        {[] { VendorMan::TrackFirebase("fb_key", "{}"); }, R"(TQSdkWrapper.traceData("fb_key", "{}", 32))"},
        {[] { VendorMan::TrackFacebook("fb_login"); }, R"(TQFacebookWrapper.logEvent("fb_login"))"},
        {[this] {
             vendor_->GoogleEvent("g", TrackParams{{"a", "b"}});
         },
         R"(TQGoogleAnalyticsWrapper.traceEvent("g", "{\"a\":\"b\"}"))"},
        {[this] { vendor_->GoogleSetUserProperty("{}"); },
         R"(TQGoogleAnalyticsWrapper.setUserProperties("{}"))"},
        {[this] { vendor_->IsHighQualityUserFromAds(); }, "TQAdjustWrapper.isHighQualityUserFromAds()"},
        {[this] { vendor_->GetCampaign(); }, "TQAdjustWrapper.getCampaign()"},
    };
    for (const Case& c : cases) {
        Sdk().ClearCalls();
        c.track();
        // Compares the last call with its wrapper class in front, which proves the channel as well
        // as the arguments.
        EXPECT_EQ(LastCall(), c.expected);
    }
    Sdk().ClearCalls();
    VendorMan::TrackFirebase("", "{}");  // refused by the facade, never thrown
    EXPECT_TRUE(Sdk().Calls().empty());
}

// One call sends the event and then sets the same JSON as a user property, in that order.
TEST_F(VendorManAnalyticsTest, PassFirstGoesToGoogleThroughTheHub) {
    VendorMan::TrackEventPassFirst();
    EXPECT_EQ(CallsTo(Sdk::kGoogleAnalyticsClass),
              (Strings{R"(traceEvent("pass_first", "{\"pass_first\":\"guide_1_2\"}"))",
                       R"(setUserProperties("{\"pass_first\":\"guide_1_2\"}"))"}));
    EXPECT_EQ(CountLog("<color=#88ff00>--- GoogleEvent: pass_first </color>"), 1);
}

// The marker leaves a log line and makes no SDK call of any class.
TEST_F(VendorManAnalyticsTest, BeforeLoginMarkersAreOnlyLogged) {
    VendorMan::TrackEventBeforeLogin("BgSplash_Show");
    EXPECT_TRUE(Sdk().Calls().empty());
    EXPECT_EQ(CountLog("track before login Request BgSplash_Show"), 1);
}

// Pins the literal texts, since renaming a constant is harmless but changing its text changes what
// is sent. Close names differ: ErrorName is "err_name", while TrackError writes the key
// "error_name".
TEST(TrackVocabularyTest, SharedNamesKeepTheirTexts) {
    EXPECT_EQ(TrackEventName::UIWindow, "ui_open");
    EXPECT_EQ(TrackEventName::InternalAdViewSuccess, "Internal_Ad_View_Success");
    EXPECT_EQ(TrackCommonEnum::ErrorName, "err_name");
    EXPECT_EQ(TrackCommonEnum::GameID, "gameid");
    EXPECT_EQ(TrackBingoEnum::Daub2XBingoTimes, "daub2x_bingo_times");
    EXPECT_EQ(TrackBingoEnum::BingoCount, "bingo_counts");
    EXPECT_EQ(TrackBingoEnum::LastCallOrderClient, "last_call_order_client");
}

}  // namespace
}  // namespace bingo

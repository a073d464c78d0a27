/*
 * Feeds SDK callbacks into an initialised VendorMan as JSON text and checks what comes out:
 * messages to the game bridge, recorded SDK calls and log lines. The entry callback_function_name
 * tells which answer a callback carries, and Settle() lets the work finish before the checks.
 * Other tests go the opposite way, from VendorMan to the help desk, rating, dynamic links and
 * remote configuration. The last part builds a protobuf message type at run time to test how lists
 * are injected by field name.
 */
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hub/log/MiniLogger.h"
#include "sdk/HelpShiftTags.h"
#include "sdk/TQThinkingGame.h"
#include "sdk/VendorMan.h"
#include "tests/sdk/VendorFixture.h"
#include "tests/support/GameEntityTestAccess.h"

namespace bingo {
namespace {

using Sdk = android::SimulatedVessaSdk;
using Strings = std::vector<std::string>;

class VendorManPlayerServicesTest : public testing::VendorFixture {
protected:
    // Initialisation is allowed to settle before the recorder and the bridge are cleared. Clearing
    // earlier would let its late calls and messages land in a test's expected lists.
    VendorManPlayerServicesTest() {
        MiniLogger::ResetForTesting();
        vendor_->InitTQSdk();
        Settle();
        Sdk().ClearCalls();
        bridge_->sent.clear();
    }
    // MiniLogger's state is static and outlives the fixture, so it is reset at this end too.
    ~VendorManPlayerServicesTest() override { MiniLogger::ResetForTesting(); }

    // Sends one callback and waits for its effects. A test that emitted without settling could
    // check too early.
    void Emit(std::string_view className, const nlohmann::json& json) {
        Sdk().Emit(className, json.dump());
        Settle();
    }
    // Compares whole lines, colour tags included. The CountLog calls in these tests pass fragments
    // instead.
    bool Logged(const std::string& line) const {
        for (const auto& logged : LogLines()) {
            if (logged == line) return true;
        }
        return false;
    }
};

// Three shapes of push text are told apart. Valid JSON yields its "reward" entry and a tracked
// event. Plain text is taken whole as the reward id, without an event. Text that starts like JSON
// but does not parse claims nothing and sends nothing to the game.
TEST_F(VendorManPlayerServicesTest, PushMessagesForwardTheRewardIdOnlyWhenTheyAreWhatTheyClaim) {
    struct Case {
        const char* message;
        Strings sentToGame;
        int notiEntries;
    };
    const std::vector<Case> cases{
        {R"({"reward": "100", "campaignTitle": "A"})",
         {"SetNotificationTitle(Notification Rewards)",
          "ClaimCommonReward(100, Notification Rewards, notification)"},
         1},
        {"daily bonus 7",
         {"SetNotificationTitle(Notification Rewards)",
          "ClaimCommonReward(daily bonus 7, Notification Rewards, notification)"},
         0},
        {R"({"reward": "100", broken)", {}, 0},
    };
    for (const Case& c : cases) {
        // The bridge and the recorder are cleared for each message, while the log is not, so the
        // log checks after the loop cover the three cases together.
        bridge_->sent.clear();
        Sdk().ClearCalls();
        Emit(Sdk::kCoreClass, {{"callback_function_name", "OnSdkReceiveNotificationMessage"},
                               {"channel", "fcm"},
                               {"appState", 1},
                               {"message", c.message}});
        EXPECT_EQ(bridge_->Texts(), c.sentToGame) << c.message;
        const auto events = CallsTo(Sdk::kThinkingGameClass);
        EXPECT_EQ(static_cast<int>(events.size()), c.notiEntries) << c.message;
    }
    EXPECT_TRUE(Logged("reward100"));
    EXPECT_TRUE(Logged("campaignTitle:A"));
    EXPECT_EQ(CountLog("no reward is claimed"), 1);
}

// The push carries no message id, and the event still has the key customMsgID, with an empty
// value.
TEST_F(VendorManPlayerServicesTest, APushWithARewardIsTrackedWithAnEmptyMessageId) {
    Emit(Sdk::kCoreClass, {{"callback_function_name", "OnSdkReceiveNotificationMessage"},
                           {"channel", "fcm"},
                           {"appState", 0},
                           {"message", R"({"reward": "100", "campaignTitle": "A"})"}});
    const auto events = CallsTo(Sdk::kThinkingGameClass);
    ASSERT_EQ(events.size(), 1u);
    // The pattern stops after the reward entry, before the closing brace, so entries that follow
    // it do not affect the test.
    EXPECT_NE(events[0].find(
                  R"(is_noti_entry", "{\"customMsgID\":\"\",\"campaignTitle\":\"A\",\"reward\":\"100\")"),
              std::string::npos)
        << events[0];
}

TEST_F(VendorManPlayerServicesTest, TheFacebookUserIsKeptAnnouncedAndLoggedWithoutPersonalData) {
    const nlohmann::json user{{"uid", "sns-1"},
                              {"name", "Sim Player"},
                              {"email", "player@example.com"},
                              {"access_token", "tok-secret"}};
    // The user travels as JSON text inside the callback's JSON, hence the dump() here and a second
    // one in Emit. The handler has to parse both levels.
    Emit(Sdk::kFacebookClass, {{"callback_function_name", "OnGetUserDataSuccess"}, {"message", user.dump()}});
    ASSERT_TRUE(vendor_->ActiveFBUser.has_value());
    EXPECT_EQ(vendor_->ActiveFBUser->Email, "player@example.com");
    EXPECT_EQ(bridge_->Texts(), (Strings{"GameEvent74"}));
    EXPECT_EQ(CallsTo(Sdk::kThinkingGameClass), (Strings{R"(userSet(0, "{\"is_FBuser\":\"True\"}"))"}));
    // One log line announces the user, and the three zero counts show that name, mail address and
    // token stay out of the log. Adding user fields to that line would break this.
    EXPECT_EQ(CountLog("OnGetUserDataSuccess user="), 1);
    EXPECT_EQ(CountLog("Sim Player"), 0);
    EXPECT_EQ(CountLog("player@example.com"), 0);
    EXPECT_EQ(CountLog("tok-secret"), 0);

    // The error is JSON text as well. Its errorCode and extra are copied into the log line.
    Emit(Sdk::kFacebookClass, {{"callback_function_name", "OnGetUserDataError"},
                               {"error", R"({"errorCode": 2700, "extra": "not logged in"})"}});
    EXPECT_TRUE(Logged("OnGetUserDataError errorCode=2700, extra=not logged in"));
}

// Success and failure arrive as the same game event, told apart by its flag. Neither the "thanks"
// text nor the error code is passed on.
TEST_F(VendorManPlayerServicesTest, SurveyResultsGoToTheGameModule) {
    Emit(Sdk::kSurveyClass, {{"callback_function_name", "OnSurveySubmitSuccess"}, {"message", "thanks"}});
    Emit(Sdk::kSurveyClass,
         {{"callback_function_name", "OnSurveySubmitFail"}, {"error", R"({"errorCode": 1})"}});
    EXPECT_EQ(bridge_->Texts(), (Strings{"GameEvent76(true)", "GameEvent76(false)"}));
}

// Opening the help desk makes two calls, and the tags must be the first of them. This half sets
// each optional source of a tag; the second half takes them away again.
TEST_F(VendorManPlayerServicesTest, TheHelpDeskGetsItsTagsBeforeItOpens) {
    GameEntityTestAccess::SetDev(true);
    bridge_->lastRoundGameId = "g-42";
    Engine().GetPreferences().SetInt(std::string(VendorMan::kEliteKpPrefKey), 1);
    // Holds a line break, a tab and far more text than the tag may carry, so that cleaning and
    // cutting are both exercised.
    MiniLogger::SetLastExceptionTag("boom\n\tat Frame()" + std::string(300, 'x'));

    VendorMan::ShowHelpShiftConversation();
    Settle();
    const auto calls = CallsTo(Sdk::kHelpshiftClass);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "showConversation()");
    // The line break and the tab are dropped, which leaves the 14 characters of "boomat Frame()".
    // The tag is cut at 256 characters, so 242 of the 300 x remain.
    const std::string exception = "boomat Frame()" + std::string(256 - 14, 'x');
    // The ordered JSON type keeps the entries as written here. The plain nlohmann type sorts its
    // keys, and the comparison is by text.
    const nlohmann::ordered_json expected{{"sandbox", ""},
                                          {"lastgameid", "g-42"},
                                          {"elite_kp", "true"},
                                          {std::string(HelpShiftTags::kLastExceptionKey), exception},
                                          {"device_id", "sim-distinct-id"}};
    // The inner dump() writes the tags as JSON text. Wrapping that text in a JSON value and
    // dumping it again adds the quotes and escapes it has as a recorded argument.
    EXPECT_NE(calls[0].find(nlohmann::json(expected.dump()).dump()), std::string::npos) << calls[0];

    // With its source gone a tag is left out instead of being sent empty: no lastgameid, elite_kp
    // or exception remains. The build tag changes from "sandbox" to "prod", and device_id stays.
    GameEntityTestAccess::SetDev(false);
    bridge_->lastRoundGameId.reset();
    Engine().GetPreferences().SetInt(std::string(VendorMan::kEliteKpPrefKey), 0);
    MiniLogger::SetLastExceptionTag(std::nullopt);
    Sdk().ClearCalls();
    VendorMan::ShowHelpShiftFAQs();
    Settle();
    EXPECT_EQ(
        CallsTo(Sdk::kHelpshiftClass),
        (Strings{R"(setCustomTags("{\"prod\":\"\",\"device_id\":\"sim-distinct-id\"}"))", "showFAQs()"}));
}

// A count already held is not replaced by a later report. Reports of 3 and 5 both announce 3;
// opening the help desk sets the count to 0, and the next report of 5 is announced as 5.
TEST_F(VendorManPlayerServicesTest, TheUnreadCountIsKeptUntilTheHelpDeskOpensAgain) {
    const auto report = [this](int count) {
        Emit(Sdk::kHelpshiftClass,
             {{"callback_function_name", "qpDidReceiveUnreadMessagesCount"}, {"hsMessagesCount", count}});
    };
    report(3);
    report(5);
    VendorMan::ShowHelpShiftFAQs();
    // Checked without Settle(), so the count must be reset within the call itself.
    EXPECT_EQ(VendorMan::HelpShiftNewsCount(), 0);
    report(5);
    EXPECT_EQ(bridge_->Texts(), (Strings{"GameEvent112(3)", "GameEvent112(3)", "GameEvent112(5)"}));
    // The console line names the number received, not the one kept. It therefore shows 5 twice,
    // although the first of those reports was announced to the game as 3.
    EXPECT_EQ(CountConsole(engine::LogType::Log, "<color=#00ff00>---- Get HelpShift news: 5 ----</color>"),
              2);
}

// Rating goes through the SDK's review call, while the store page is opened by the engine as a
// market URL built on the application id.
TEST_F(VendorManPlayerServicesTest, RatingAndTheStorePage) {
    VendorMan::ShowAppRate();
    vendor_->GotoAppStore();
    Settle();
    EXPECT_EQ(CallsTo(Sdk::kAppRateClass), (Strings{"inAppReview()"}));
    EXPECT_EQ(Engine().GetApplication().OpenedUrls(), (Strings{"market://details?id=com.bingo.shell"}));
    EXPECT_TRUE(Logged("=========Start GotoAppStore AvailableMemory:2048"));
    EXPECT_TRUE(Logged("=========GotoAppStore storeUrl:market://details?id=com.bingo.shell"));
    EXPECT_TRUE(Logged("=========End GotoAppStore"));
}

TEST_F(VendorManPlayerServicesTest, DynamicLinkAnswersAreLoggedByTheirCallback) {
    vendor_->RequestDynamicLinkPayload();
    vendor_->BuildShortLink("p");
    Settle();
    EXPECT_TRUE(Logged("<color=#00ff00> RequestPayloadSuccess: sim-payload</color>"));
    EXPECT_TRUE(Logged("<color=#00ff00> BuildShortLinkSuccess: https://sim.link/1</color>"));

    // From here the simulated SDK answers the same two requests with errors, and the code 1003 has
    // to show up in the failure lines.
    Sdk().SetFailing(Sdk::Operation::DynamicLink, true);
    vendor_->RequestDynamicLinkPayload();
    vendor_->BuildShortLink("p");
    Settle();
    EXPECT_TRUE(Logged("<color=orange> RequestPayloadFail: 1003</color>"));
    EXPECT_TRUE(Logged("<color=orange> Build new short link</color>"));
    EXPECT_TRUE(Logged("<color=orange> BuildShortLinkFail: 1003</color>"));

    // Text that is not JSON, a callback name of the wrong type, and an error whose code is text.
    // Each is caught inside the handler and leaves one red log line. An exception escaping from
    // here would end the test.
    for (const char* bad : {"not json", R"({"callback_function_name": 7})", R"({"error": {"code": "x"}})"}) {
        vendor_->OnDynamicLinkCommon(bad);
    }
    EXPECT_EQ(CountLog("<color=red>"), 3);
    EXPECT_NO_THROW(vendor_->OnDynamicLinkCommon(R"({"callback_function_name": "somethingElse"})"));
}

// A request does not create the facade by itself. Without one it writes its log line and makes no
// remote-configuration call.
TEST_F(VendorManPlayerServicesTest, RemoteConfigIsAskedForOnlyOnceItsFacadeExists) {
    tessaro::TQRemoteConfig::ResetForTesting();
    vendor_->RequestRemoteConfig();
    Settle();
    EXPECT_TRUE(CallsTo(Sdk::kRemoteConfigClass).empty());
    EXPECT_TRUE(Logged("<color=#88ff00>---- RequestRemoteConfig ----</color>"));
    // Instance() brings the facade into being. The recorder is cleared afterwards so that calls
    // made by the set-up are not taken for the fetch.
    tessaro::TQRemoteConfig::Instance().SetDelegate(vendor_.get());
    Sdk().ClearCalls();
    vendor_->RequestRemoteConfig();
    Settle();
    EXPECT_EQ(CallsTo(Sdk::kRemoteConfigClass), (Strings{"fetchAndActivateConfig()"}));
    // The line is logged on both requests, so it says that a request was made, not that a fetch
    // went out.
    EXPECT_EQ(CountLog("<color=#88ff00>---- RequestRemoteConfig ----</color>"), 2);
}

// A message type built at run time: a configuration with repeated element fields.
class InjectionSchema {
public:
    // Conf has two usable lists, of IntItem and TextItem, whose elements carry a "value" field.
    // The other two are there to be refused: the elements of "odd" have no "value", and "plain"
    // repeats a bare number instead of a message.
    InjectionSchema() {
        google::protobuf::FileDescriptorProto file;
        const bool parsed = google::protobuf::TextFormat::ParseFromString(
            R"pb(
                name: "inject_test.proto"
                package: "injecttest"
                syntax: "proto3"
                message_type {
                  name: "IntItem"
                  field { name: "value" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
                }
                message_type {
                  name: "TextItem"
                  field { name: "value" number: 1 type: TYPE_STRING label: LABEL_OPTIONAL }
                }
                message_type {
                  name: "NoValue"
                  field { name: "other" number: 1 type: TYPE_INT32 label: LABEL_OPTIONAL }
                }
                message_type {
                  name: "Conf"
                  field {
                    name: "level_list"
                    number: 1
                    type: TYPE_MESSAGE
                    type_name: ".injecttest.IntItem"
                    label: LABEL_REPEATED
                  }
                  field {
                    name: "names"
                    number: 2
                    type: TYPE_MESSAGE
                    type_name: ".injecttest.TextItem"
                    label: LABEL_REPEATED
                  }
                  field {
                    name: "odd"
                    number: 3
                    type: TYPE_MESSAGE
                    type_name: ".injecttest.NoValue"
                    label: LABEL_REPEATED
                  }
                  field { name: "plain" number: 4 type: TYPE_INT32 label: LABEL_REPEATED }
                })pb",
            &file);
        // EXPECT is used because GoogleTest's ASSERT macros return from the function and cannot
        // stand in a constructor.
        EXPECT_TRUE(parsed);
        pool_.BuildFile(file);
    }
    // The prototype belongs to the factory, while New() hands a fresh message to the caller. The
    // message relies on the factory, so it must be destroyed before the schema. The test keeps
    // this by declaring the schema first.
    std::unique_ptr<google::protobuf::Message> NewConf() {
        return std::unique_ptr<google::protobuf::Message>(
            factory_.GetPrototype(pool_.FindMessageTypeByName("injecttest.Conf"))->New());
    }

private:
    // Must stay declared before the factory, which takes its address. Members are destroyed in
    // reverse order, so the pool outlives the factory.
    google::protobuf::DescriptorPool pool_;
    google::protobuf::DynamicMessageFactory factory_{&pool_};
};

// Gives the whole message as text, so one comparison shows a change in any set field.
std::string Text(const google::protobuf::Message& message) {
    std::string text;
    google::protobuf::TextFormat::PrintToString(message, &text);
    return text;
}

TEST_F(VendorManPlayerServicesTest, ListInjectionReplacesTheWholeFieldOrNothing) {
    InjectionSchema schema;
    auto conf = schema.NewConf();
    // Seeds the list with 9, so that the next call shows replacement: afterwards it holds 1, 2 and
    // -3, and the 9 is gone. The field is named in camel case, "levelList" for level_list, and
    // signed and unsigned integers are both accepted.
    ASSERT_TRUE(VendorMan::SetRepeatedList2DValue(*conf, "levelList", VendorMan::ListValue{std::int64_t{9}}));
    const std::string before = Text(*conf);

    ASSERT_TRUE(VendorMan::SetRepeatedList2DValue(
        *conf, "levelList", VendorMan::ListValue{std::int64_t{1}, std::uint64_t{2}, std::int64_t{-3}}));
    EXPECT_EQ(Text(*conf),
              "level_list {\n  value: 1\n}\nlevel_list {\n  value: 2\n}\nlevel_list {\n  value: -3\n}\n");
    EXPECT_TRUE(Logged("<color=#88ff00>Inject list class: IntItem</color>"));
    ASSERT_TRUE(VendorMan::SetRepeatedList2DValue(*conf, "names", VendorMan::ListValue{std::string("a")}));

    struct Case {
        const char* what;
        const char* field;
        std::any value;
    };
    // Each value or field name here must be refused. In "text into a number" the first element, 4,
    // would fit and the second does not, which shows that the list is checked as a whole before it
    // is written. 1 << 40 does not fit the int32 value field.
    const std::vector<Case> cases{
        {"not a list", "levelList", std::any(std::int64_t{1})},
        {"no value at all", "levelList", std::any()},
        {"snake-case name", "level_list", std::any(VendorMan::ListValue{std::int64_t{1}})},
        {"no such field", "missing", std::any(VendorMan::ListValue{std::int64_t{1}})},
        {"repeated scalar", "plain", std::any(VendorMan::ListValue{std::int64_t{1}})},
        {"element without value", "odd", std::any(VendorMan::ListValue{std::int64_t{1}})},
        {"text into a number", "levelList",
         std::any(VendorMan::ListValue{std::int64_t{4}, std::string("five")})},
        {"beyond 32 bits", "levelList", std::any(VendorMan::ListValue{std::int64_t{1} << 40})},
        {"fraction into a number", "levelList", std::any(VendorMan::ListValue{2.5})},
        {"number into a text", "names", std::any(VendorMan::ListValue{std::int64_t{1}})},
    };
    // Taken after the successful injections, so it includes the names list. Comparing with it
    // after each refusal proves that the earlier values are still there, not merely that nothing
    // new was added.
    const std::string good = Text(*conf);
    for (const Case& c : cases) {
        EXPECT_FALSE(VendorMan::SetRepeatedList2DValue(*conf, c.field, c.value)) << c.what;
        EXPECT_EQ(Text(*conf), good) << c.what;
    }
    EXPECT_NE(good, before);
    EXPECT_TRUE(Logged("<color=#red>Inject list value: levelList failed.....</color>"));
}

// An underscore neither disappears nor raises the letter after it: "level_list" becomes
// "Level_list". A leading digit, a leading non-ASCII byte and an empty text stay unchanged.
TEST(VendorManToCamelTest, UpperCasesTheFirstCharacterOnly) {
    const std::vector<std::pair<std::string, std::string>> cases{{"", ""},
                                                                 {"abc", "Abc"},
                                                                 {"Abc", "Abc"},
                                                                 {"a", "A"},
                                                                 {"level_list", "Level_list"},
                                                                 {"1st", "1st"},
                                                                 {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}};
    for (const auto& [text, camel] : cases) EXPECT_EQ(VendorMan::ToCamel(text), camel) << text;
}

}  // namespace
}  // namespace bingo

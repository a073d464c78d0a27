/*
 * Tests how a Vantor record reads a rollout document and picks from it a resource version entry
 * and a server. Parse tries the entries by version, app version window, whitelist and the
 * account's rollout bucket, then looks for a server whose bounds hold the resulting resource
 * version; SelectServer picks the server by name instead. A read either succeeds and updates the
 * record or throws and leaves it as it was. Most tests build their document with VantorDocument,
 * alter it where needed and check the record's getters afterwards.
 */
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/ArgumentNullError.h"
#include "core/BLog.h"
#include "core/FormatError.h"
#include "hub/GameEntity.h"
#include "hub/LobbyAddressRule.h"
#include "hub/Vantor.h"
#include "platform/engine/JsonReadError.h"
#include "tests/support/GameEntityTestAccess.h"
#include "tests/support/VantorDocument.h"

namespace bingo {
namespace {

using Json = nlohmann::ordered_json;

using RolloutEntry = testing::VantorRollout;
using testing::NamedServer;
using testing::VantorDocument;

// Collects the warnings logged through BLog, so that a test can check that an unusable account id
// is reported.
class VantorTest : public ::testing::Test {
protected:
    VantorTest() {
        BLog::RegisterCallback([this](ELogLevel level, const std::string& text) {
            if (level == ELogLevel::Warning) warnings.push_back(text);
        });
    }
    ~VantorTest() override { BLog::ResetForTesting(); }  // the recorder holds this fixture

    std::vector<std::string> warnings;
};

// Whether a lone entry with offset 0 and the given "open" share admits the account.
bool Admits(const std::string& qpid, std::int32_t open) {
    const Vantor vantor("1.0.0", qpid);
    return vantor.Search({Vantor::ResVersionConfig(open, 0, 1, 0, "1.0.0", "2.0.0", false, false, false)})
        .has_value();
}

TEST_F(VantorTest, TheWeightIsTheTwoDigitsBeforeTheLastCharacter) {
    struct Case {
        std::string qpid;
        std::int32_t weight;
        bool warned;
    };
    // "1234567" ends in 56 before its last character, so its weight is 56. When the two characters
    // there are not both ASCII digits, or the id is too short to have them, the weight is 0 and a
    // warning is logged. The empty id has weight 0 as well, but without a warning.
    const std::vector<Case> cases = {
        {"", 0, false},    {"1234567", 56, false},
        {"007", 0, false}, {"991", 99, false},
        {"12", 0, true},   {"12a4", 0, true},
        {"-57", 0, true},  {"+57", 0, true},
        {" 57", 0, true},  {"x\xd9\xa1\xd9\xa2z", 0, true},  // non-ASCII digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qpid);
        warnings.clear();
        // Admitted at weight + 1 and refused at weight: together the two calls pin the weight to a
        // single value.
        EXPECT_TRUE(Admits(c.qpid, c.weight + 1));
        EXPECT_FALSE(Admits(c.qpid, c.weight));
        EXPECT_EQ(warnings.size(), c.warned ? 2U : 0U);  // one per record built
    }
}

TEST_F(VantorTest, TheRolloutBucketIsWeightPlusOffsetFlooredIntoZeroTo99) {
    struct Case {
        std::string qpid;  // its weight in the middle
        std::int32_t offset;
        std::int32_t open;
        bool chosen;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // An entry is chosen when the bucket is below `open`, so 0 admits nobody and 100 everybody.
    // The remainder has to be floored: weight 5 with offset -10 gives -5, which must become bucket
    // 95 and not stay negative. The sum needs 64 bits, because 56 plus the int32 maximum would
    // overflow.
    const std::vector<Case> cases = {
        {"1234567", 50, 10, true},  // (56 + 50) mod 100 = 6
        {"1234567", 50, 6, false},
        {"1234567", 0, 100, true},
        {"1234567", 44, 1, true},  // 100 -> 0
        {"1234567", 0, 0, false},
        {"1050", -10, 0, false},  // weight 5: the floored bucket is 95, and "open" 0 admits nobody
        {"1050", -10, 95, false},
        {"1050", -10, 96, true},
        {"1234567", kMax, 4, true},  // 2147483703 in 64 bits: bucket 3
        {"1234567", kMax, 3, false},
        {"1234567", kMin, 9, true},  // -2147483592: bucket 8
        {"1234567", kMin, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qpid + " offset " + std::to_string(c.offset) + " open " + std::to_string(c.open));
        const Vantor vantor("1.0.0", c.qpid);
        const auto chosen = vantor.Search(
            {Vantor::ResVersionConfig(c.open, c.offset, 1, 0, "1.0.0", "2.0.0", false, false, false)});
        EXPECT_EQ(chosen.has_value(), c.chosen);
    }
}

TEST_F(VantorTest, EntriesAreTriedHighestVersionFirstAndTheWhitelistTakesTheFirst) {
    // The document lists version 12 before 15, so taking 15 first proves that the entries are
    // sorted and not used in document order.
    const Json doc = VantorDocument("d1", {{.open = 100, .version = 12}, {.open = 0, .version = 15}},
                                    {NamedServer("a")}, {"555"});
    Vantor listed("1.4.0", "555");
    listed.Parse(doc.dump());
    EXPECT_EQ(listed.ResVersion(), 15);  // whitelisted: version 15 whatever "open" says

    Vantor other("1.4.0", "1234567");
    other.Parse(doc.dump());
    EXPECT_EQ(other.ResVersion(), 12);  // tested against 15 first, refused, then 12

    const Vantor::ResVersionConfig v12(0, 0, 12, 0, "", "", false, false, false);
    const Vantor::ResVersionConfig v15(0, 0, 15, 0, "", "", false, false, false);
    // The comparison is reversed on purpose for a descending order: the higher version compares as
    // the smaller one and sorts to the front.
    EXPECT_EQ(Vantor::Comparison(v15, v12), -1);
    EXPECT_EQ(Vantor::Comparison(v12, v12), 0);
    EXPECT_EQ(Vantor::Comparison(v12, v15), 1);
    EXPECT_FALSE(other.Search({}).has_value());
}

TEST_F(VantorTest, TheSearchAsksTheCurrentAccountForTheWhitelist) {
    std::string current = "1234567";
    // The third argument is called during each search instead of being read once. `current` must
    // outlive the record, since the lambda refers to it.
    Vantor vantor("1.4.0", "1234567", [&current] { return current; });
    // With `open` at 0 no bucket is admitted, so version 3 can be reached through the whitelist
    // alone.
    const Json doc = VantorDocument("d1", {{.open = 0, .version = 3}}, {NamedServer("a")}, {"42"});
    vantor.Parse(doc.dump());
    EXPECT_EQ(vantor.ResVersion(), 0);
    current = "42";
    vantor.Parse(doc.dump());
    EXPECT_EQ(vantor.ResVersion(), 3);
}

TEST_F(VantorTest, TheChosenEntrySetsTheRolloutProperties) {
    Vantor vantor("1.4.0", "1234567");
    vantor.Parse(
        VantorDocument(
            "doc-7",
            {{.version = 37, .confVersion = 9, .forceUpdate = true, .maintenance = true, .prerelease = true}},
            {NamedServer("a", "0.0.0", "0.0.37"), NamedServer("b", "0.0.37", "0.0.38")}, {"100", "200"})
            .dump());
    EXPECT_EQ(vantor.Id(), "doc-7");
    EXPECT_EQ(vantor.ResVersion(), 37);
    EXPECT_EQ(vantor.ConfVersion(), 9);
    EXPECT_TRUE(vantor.ForceUpdate());
    EXPECT_TRUE(vantor.Maintenance());
    EXPECT_TRUE(vantor.Prerelease());
    EXPECT_FALSE(vantor.IsAudit());
    EXPECT_EQ(vantor.Name(), "b");
    EXPECT_EQ(vantor.Room(), "room-b");
    EXPECT_EQ(vantor.RoomFallback(), std::vector<std::string>{"room-b-2"});
    EXPECT_EQ(vantor.Lobby(), "https://b.lobby.example");
    EXPECT_EQ(vantor.LobbyFallback(), std::vector<std::string>{"https://b-2.lobby.example"});
}

// The app version against an entry's window, for the automatic choice and the choice by name.
TEST_F(VantorTest, TheAppVersionWindowIsInclusiveForParseAndExclusiveForSelectServer) {
    struct Case {
        std::string min;
        std::string max;
        bool byParse;
        bool bySelectServer;
    };
    const std::vector<Case> cases = {
        {"1.4.0", "1.4.0", true, false},   // upper bound: inclusive for Parse only
        {"1.0", "1.4", false, false},      // 1.4 is lower than 1.4.0
        {"1.4.0", "1.5", true, true},      // lower bound inclusive in both
        {"1.4.0.0", "2.0", false, false},  // 1.4.0 is lower than 1.4.0.0
        {"1.3.9", "1.4.0.0", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min + " .. " + c.max);
        const std::string doc =
            VantorDocument("d", {{.min = c.min, .max = c.max, .version = 4}}, {NamedServer("a")}).dump();
        Vantor parsed("1.4.0", "");
        parsed.Parse(doc);
        EXPECT_EQ(parsed.ResVersion() == 4, c.byParse);
        // A second, fresh record is used because a read that chooses nothing would keep the
        // version found by Parse.
        Vantor selected("1.4.0", "");
        selected.SelectServer(doc, "a");
        EXPECT_EQ(selected.ResVersion() == 4, c.bySelectServer);
    }
}

TEST_F(VantorTest, TheServerIsChosenForTheResourceVersionWithAnExclusiveUpperBound) {
    struct Case {
        std::int32_t resVersion;  // 0: no entry fits, so a fresh record keeps 0
        std::string expected;
    };
    // Servers are tried in document order and the first fit wins: 4 lies within both "a" and "b"
    // and gives "a". 5 equals the upper bound of "a" and moves on to "b", 6 likewise moves on to
    // "c", and 9 fits none, which leaves the name of a fresh record empty.
    const std::vector<Case> cases = {{5, "b"}, {4, "a"}, {0, "a"}, {6, "c"}, {9, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resVersion);
        std::vector<RolloutEntry> entries;
        if (c.resVersion != 0) entries.push_back({.version = c.resVersion});
        Vantor vantor("1.4.0", "");
        vantor.Parse(VantorDocument("d", entries,
                                    {NamedServer("a", "0.0.0", "0.0.5"), NamedServer("b", "0.0.0", "0.0.6"),
                                     NamedServer("c", "0.0.6", "0.0.7")})
                         .dump());
        EXPECT_EQ(vantor.ResVersion(), c.resVersion);
        EXPECT_EQ(vantor.Name(), c.expected);
    }
}

TEST_F(VantorTest, SelectServerChoosesByNameWhateverTheBoundsAndKeepsTheServerWhenNoneHasTheName) {
    Vantor vantor("1.4.0", "");
    vantor.SelectServer(
        VantorDocument("d1", {{.version = 3}}, {NamedServer("a"), NamedServer("test1", "9.0.0", "9.0.1")})
            .dump(),
        "test1");
    EXPECT_EQ(vantor.Name(), "test1");
    EXPECT_EQ(vantor.Lobby(), "https://test1.lobby.example");

    // An unknown name keeps the server chosen earlier, yet the rest of the document is still taken
    // over: the id, the whitelist and the rollout versions all come from "d2".
    vantor.SelectServer(
        VantorDocument("d2", {{.version = 8, .confVersion = 2}}, {NamedServer("a")}, {"7"}).dump(), "nobody");
    EXPECT_EQ(vantor.Name(), "test1");
    EXPECT_EQ(vantor.Lobby(), "https://test1.lobby.example");
    EXPECT_EQ(vantor.Room(), "room-test1");
    EXPECT_EQ(vantor.Id(), "d2");
    EXPECT_TRUE(vantor.InWhitelist("7"));
    EXPECT_EQ(vantor.ResVersion(), 8);
    EXPECT_EQ(vantor.ConfVersion(), 2);
}

TEST_F(VantorTest, ALaterReadThatChoosesNothingKeepsTheEarlierChoice) {
    Vantor vantor("1.4.0", "");
    vantor.Parse(VantorDocument("d1", {{.version = 3, .forceUpdate = true}}, {NamedServer("a")}).dump());
    // The entry's window starts at 5.0, above app version 1.4.0, so resource version 3 stays.
    // Server "z" starts at 1.0.0, above 0.0.3, so server "a" stays too. The id changes regardless.
    vantor.Parse(VantorDocument("d2", {{.min = "5.0", .max = "6.0", .version = 9}},
                                {NamedServer("z", "1.0.0", "2.0.0")})
                     .dump());
    EXPECT_EQ(vantor.Id(), "d2");
    EXPECT_EQ(vantor.ResVersion(), 3);
    EXPECT_TRUE(vantor.ForceUpdate());
    EXPECT_EQ(vantor.Name(), "a");
}

TEST_F(VantorTest, TheDocumentReadRules) {
    // Duplicate keys: the first counts. Integers: the low 32 bits, any other value 0. Flags: only true.
    const std::string doc = R"({
        "_meta_auto_gen_": {"id": "first", "id": "second"},
        "ban_list": [],
        "res_version": [
            {"app_version_min": "1.0", "app_version_max": "2.0", "open": 100, "offset": 0,
             "version": 4294967301, "conf_version": 7.0,
             "force_update": "true", "maintenance": 1, "prerelease": true, "version": 9}
        ],
        "servers": [{"name": "a", "version_min": "0.0.0", "version_max": "0.0.6", "room": "r",
                     "room_fallback": [], "url": "https://a.example", "url_fallback": []}]
    })";
    Vantor vantor("1.4.0", "");
    vantor.Parse(doc);
    EXPECT_EQ(vantor.Id(), "first");
    EXPECT_EQ(vantor.ResVersion(), 5);
    EXPECT_EQ(vantor.ConfVersion(), 0);
    EXPECT_FALSE(vantor.ForceUpdate());
    EXPECT_FALSE(vantor.Maintenance());
    EXPECT_TRUE(vantor.Prerelease());
    EXPECT_EQ(vantor.Name(), "a");
}

// What a read of a bad document raises, and with what text.
TEST_F(VantorTest, ErrorsOfTheRead) {
    const auto base = [] { return VantorDocument("d", {{.version = 3}}, {NamedServer("a")}); };
    const auto without = [&](const char* key) {
        Json doc = base();
        doc.erase(key);
        return doc.dump();
    };
    const auto with = [&](const char* key, Json value) {
        Json doc = base();
        doc[key] = std::move(value);
        return doc.dump();
    };
    // An empty optional removes the member from the first server, while a value replaces it, so
    // one helper covers both the absent and the wrongly typed member.
    const auto serverWith = [&](const char* key, std::optional<Json> value) {
        Json doc = base();
        if (value) {
            doc["servers"][0][key] = *value;
        } else {
            doc["servers"][0].erase(key);
        }
        return doc.dump();
    };
    const auto expectMissing = [](const std::string& json, const std::string& param) {
        SCOPED_TRACE(param);
        Vantor vantor("1.4.0", "");
        // A plain EXPECT_THROW could not look at the parameter name. The failure after Parse
        // catches a read that does not throw, and an exception of another type escapes the lambda
        // and fails the test.
        try {
            vantor.Parse(json);
            ADD_FAILURE() << "no error";
        } catch (const ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), param);
        }
    };
    expectMissing(without("_meta_auto_gen_"), "_meta_auto_gen_");
    // An array has no members, so the first one looked for is reported as missing, the same as for
    // an object without it.
    expectMissing("[1, 2]", "_meta_auto_gen_");  // a text that is not an object
    expectMissing(without("ban_list"), "ban_list");
    expectMissing(without("res_version"), "res_version");
    expectMissing(without("servers"), "servers");

    const auto expectFormat = [](const std::string& json, const std::string& message) {
        SCOPED_TRACE(message);
        Vantor vantor("1.4.0", "");
        try {
            vantor.Parse(json);
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    };
    // A top-level member that is present but not an array is a FormatError with the member's name
    // as its text, whereas an absent one is an ArgumentNullError.
    expectFormat(with("ban_list", "100"), "ban_list");
    expectFormat(with("res_version", Json::object()), "res_version");
    expectFormat(with("servers", 5), "servers");
    expectFormat(serverWith("room_fallback", std::nullopt), "room_fallback in server:a");
    expectFormat(serverWith("room_fallback", "r2"), "room_fallback in server:a");
    // The message says "lobbyFallback" although the member in the document is "url_fallback", so
    // searching documents for the word in the message finds nothing.
    expectFormat(serverWith("url_fallback", std::nullopt), "lobbyFallback in server:a");
    expectFormat(serverWith("url_fallback", Json::object()), "lobbyFallback in server:a");

    Vantor vantor("1.4.0", "");
    // Broken JSON and lower-level members that are absent or of the wrong type surface as
    // JsonReadError. A version text that does not read, whether it has a letter in it or just one
    // part, is a FormatError.
    EXPECT_THROW(vantor.Parse("{"), engine::JsonReadError);
    EXPECT_THROW(vantor.Parse(serverWith("room", std::nullopt)), engine::JsonReadError);
    EXPECT_THROW(vantor.Parse(serverWith("url", 5)), engine::JsonReadError);
    EXPECT_THROW(vantor.Parse(with("ban_list", Json::array({100}))), engine::JsonReadError);
    EXPECT_THROW(vantor.Parse(serverWith("version_max", "0.0.x")), FormatError);
    EXPECT_THROW(vantor.Parse(serverWith("version_max", "1")), FormatError);
    Json noOpen = base();
    noOpen["res_version"][0].erase("open");
    EXPECT_THROW(vantor.Parse(noOpen.dump()), engine::JsonReadError);
    Json noId = base();
    // The member is present here, but as a string and not an object, so the id inside it cannot be
    // read.
    noId["_meta_auto_gen_"] = "d";
    EXPECT_THROW(vantor.Parse(noId.dump()), engine::JsonReadError);
    EXPECT_THROW(Vantor("1", ""), FormatError);  // the app version itself
}

TEST_F(VantorTest, AReadThatFailsPartWayLeavesTheRecordAsItWas) {
    Vantor vantor("1.4.0", "");
    vantor.Parse(
        VantorDocument("good", {{.version = 3, .confVersion = 4}}, {NamedServer("a")}, {"100"}).dump());

    Json bad = VantorDocument("bad", {{.version = 9, .confVersion = 8, .maintenance = true}},
                              {NamedServer("b")}, {"200"});
    // Everything else in the document is valid and differs from the first one. The read must hold
    // all new values aside until the servers have been read as well; otherwise the new id,
    // whitelist or versions would show up in the checks below.
    bad["servers"][0].erase("url_fallback");
    EXPECT_THROW(vantor.Parse(bad.dump()), FormatError);

    EXPECT_EQ(vantor.Id(), "good");
    EXPECT_TRUE(vantor.InWhitelist("100"));
    EXPECT_FALSE(vantor.InWhitelist("200"));
    EXPECT_EQ(vantor.ResVersion(), 3);
    EXPECT_EQ(vantor.ConfVersion(), 4);
    EXPECT_FALSE(vantor.Maintenance());
    EXPECT_EQ(vantor.Name(), "a");
    EXPECT_EQ(vantor.Lobby(), "https://a.lobby.example");
}

TEST_F(VantorTest, PlainHttpLobbiesOnlyOnLoopbackOrInDeveloperBuilds) {
    const auto docWithLobby = [](const std::string& url, const std::string& fallback) {
        // Without entries the resource version stays 0, and server "a" is still read and chosen,
        // which lets the test concentrate on the addresses.
        Json doc = VantorDocument("d", {}, {NamedServer("a")});
        doc["servers"][0]["url"] = url;
        doc["servers"][0]["url_fallback"] = Json::array({fallback});
        return doc.dump();
    };
    Vantor vantor("1.4.0", "");
    EXPECT_THROW(vantor.Parse(docWithLobby("http://lobby.example", "https://b.example")), FormatError);
    // The fallback addresses go through the same rule as the main one, so a single bad fallback
    // rejects the whole document.
    EXPECT_THROW(vantor.Parse(docWithLobby("https://a.example", "http://b.example")), FormatError);
    EXPECT_THROW(vantor.Parse(docWithLobby("", "https://b.example")), FormatError);
    // None of the failed reads above may have set the lobby.
    EXPECT_EQ(vantor.Lobby(), "");

    vantor.Parse(docWithLobby("http://127.0.0.1:8080", "http://localhost/x"));
    EXPECT_EQ(vantor.Lobby(), "http://127.0.0.1:8080");

    // From here on the record reads as a developer build, which admits plain http to any host but
    // still refuses other schemes.
    GameEntityTestAccess::SetDev(true);
    vantor.Parse(docWithLobby("http://lobby.example", "https://b.example"));
    EXPECT_EQ(vantor.Lobby(), "http://lobby.example");
    EXPECT_THROW(vantor.Parse(docWithLobby("ftp://lobby.example", "https://b.example")), FormatError);
}

TEST(LobbyAddressRuleTest, WhichAddressesAreAllowed) {
    struct Case {
        const char* url;
        bool release;
        bool developer;
    };
    const std::vector<Case> cases = {
        {"https://lobby.example", true, true},
        {"HTTPS://lobby.example:443/api", true, true},
        {"https://[::1]:8080/x", true, true},
        {"http://127.0.0.1:5000", true, true},
        {"http://127.1.2.3", true, true},
        {"http://localhost/api", true, true},
        {"http://[::1]/", true, true},
        {"http://lobby.example", false, true},
        {"http://127.example.com", false, true},  // a name, not a loopback address
        {"http://127.0.0.1.example.com", false, true},
        {"http://127.0.0.256", false, true},
        {"https://", false, false},
        {"https://:80/x", false, false},
        {"https:///path", false, false},
        {"https://user@lobby.example", false, false},
        {"https://lobby.example@127.0.0.1", false, false},
        {"https://lob by.example", false, false},
        {"https://lobby.example/\n", false, false},
        {"ftp://lobby.example", false, false},
        {"//lobby.example", false, false},
        {"/api/auth", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(LobbyAddressRule::IsAllowed(c.url, false), c.release);
        EXPECT_EQ(LobbyAddressRule::IsAllowed(c.url, true), c.developer);
    }
}

TEST_F(VantorTest, InWhitelistAndUpdateConfVersion) {
    Vantor vantor("1.4.0", "");
    EXPECT_FALSE(vantor.InWhitelist("100"));  // no document yet
    vantor.Parse(
        VantorDocument("d", {{.version = 1, .confVersion = 7}}, {NamedServer("a")}, {"100", "200"}).dump());
    EXPECT_TRUE(vantor.InWhitelist("200"));
    // Ids are compared as a whole, so "20" is not found through "200", and the empty id is not a
    // member.
    EXPECT_FALSE(vantor.InWhitelist("20"));
    EXPECT_FALSE(vantor.InWhitelist(""));

    // The configuration version can only rise: an equal or lower number returns false and changes
    // nothing, and a higher one is stored and returns true.
    EXPECT_FALSE(vantor.UpdateConfVersion(7));
    EXPECT_EQ(vantor.ConfVersion(), 7);
    EXPECT_FALSE(vantor.UpdateConfVersion(6));
    EXPECT_EQ(vantor.ConfVersion(), 7);
    EXPECT_TRUE(vantor.UpdateConfVersion(8));
    EXPECT_EQ(vantor.ConfVersion(), 8);
}

}  // namespace
}  // namespace bingo

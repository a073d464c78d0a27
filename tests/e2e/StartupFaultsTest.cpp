#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/EmbeddedServer.h"
#include "app/StartupFaults.h"

namespace bingo::app {
namespace {

class StartupFaultsTest : public ::testing::Test {
protected:
    StartupFaultsTest() { server_.Start(); }
    EmbeddedServer server_;
};

TEST_F(StartupFaultsTest, NamedFailuresPlanTheirFaultsOrChangeTheDocument) {
    StartupFaults::Apply("document,maintenance,whitelist", server_, "20000001");
    for (const std::string& path : server_.DocumentPaths()) {
        // Take hands out the next fault for the path and uses it up, as a request would; an empty
        // result means that none is planned.
        const auto fault = server_.Server().Faults().Take(path);
        ASSERT_TRUE(fault) << path;
        EXPECT_EQ(fault->status, 404) << path;
    }
    EXPECT_TRUE(server_.Document()["res_version"][0]["maintenance"].get<bool>());
    // Maintenance and forced update are separate switches, and naming one must leave the other
    // off.
    EXPECT_FALSE(server_.Document()["res_version"][0]["force_update"].get<bool>());
    EXPECT_EQ(server_.Document()["ban_list"], nlohmann::ordered_json::array({"20000001"}));
    // The lobby address in the document is this server.
    EXPECT_EQ(server_.Document()["servers"][0]["url"], server_.BaseUrl());

    const auto bundles = server_.PackagePaths("ResPkg", true);
    // With no paths the loop below would pass without checking a thing.
    ASSERT_FALSE(bundles.empty());
    StartupFaults::Apply("download", server_, "");
    for (const std::string& path : bundles) {
        EXPECT_TRUE(path.ends_with(".bundle")) << path;
        EXPECT_EQ(server_.Server().Faults().Take(path)->status, 500) << path;
    }
}

TEST_F(StartupFaultsTest, TheHelpListsAsFailuresOnlyNamesThatArePlannedAndNotTheWhitelist) {
    const std::string help = StartupFaults::Help();
    const std::size_t end = help.find("or PATH=");
    ASSERT_NE(end, std::string::npos) << help;
    std::vector<std::string> failures;
    std::string word;
    for (const char c : help.substr(0, end)) {
        if (c == ',' || c == ' ' || c == '\n') {
            if (!word.empty()) failures.push_back(std::exchange(word, {}));
        } else {
            word += c;
        }
    }
    ASSERT_FALSE(failures.empty()) << help;
    for (const std::string& failure : failures)
        EXPECT_NO_THROW(StartupFaults::Apply(failure, server_, "")) << failure;
    EXPECT_EQ(std::find(failures.begin(), failures.end(), "whitelist"), failures.end()) << help;
    EXPECT_NE(help.find("whitelist, so that it passes maintenance and a forced update"), std::string::npos)
        << help;
}

TEST_F(StartupFaultsTest, APathFaultLastsForItsCountOrForever) {
    // An item is a path, "=", a kind, then ":value" where the kind takes one and "*count" where it
    // is limited. "/a.json=status:503*2" gives 503 twice and then nothing, while "/b.json=drop"
    // has no count and goes on.
    StartupFaults::Apply("/a.json=status:503*2,/b.json=drop,/c.json=delay:5*1,/d=cut:10,/e=corrupt:3",
                         server_, "");
    auto& faults = server_.Server().Faults();
    EXPECT_EQ(faults.Take("/a.json")->status, 503);
    EXPECT_EQ(faults.Take("/a.json")->status, 503);
    EXPECT_FALSE(faults.Take("/a.json"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(faults.Take("/b.json")->drop);
    EXPECT_EQ(faults.Take("/c.json")->delay, std::chrono::milliseconds(5));
    EXPECT_FALSE(faults.Take("/c.json"));
    EXPECT_EQ(faults.Take("/d")->cutAfter, 10U);
    EXPECT_EQ(faults.Take("/e")->corruptAt, 3U);
}

TEST_F(StartupFaultsTest, APlanItCannotReadIsRefusedNamingTheItem) {
    // Each plan breaks one rule: an unknown name, a path without its leading slash, a status with
    // its number missing, unreadable or negative, an unknown kind, a star without a count, and a
    // value for a kind that takes none.
    for (const char* plan : {"nothing", "a.json=drop", "/a=status", "/a=status:x", "/a=status:-1",
                             "/a=explode", "/a=drop*", "/a=drop:1"}) {
        EXPECT_THROW(StartupFaults::Apply(plan, server_, ""), std::invalid_argument) << plan;
    }
    EXPECT_NO_THROW(StartupFaults::Apply("", server_, ""));
}

}  // namespace
}  // namespace bingo::app

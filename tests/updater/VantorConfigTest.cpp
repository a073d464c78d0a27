#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/ArgumentError.h"
#include "core/ArgumentNullError.h"
#include "core/FormatError.h"
#include "platform/engine/JsonReadError.h"
#include "tests/support/EngineFixture.h"
#include "updater/AppVersionManager.h"
#include "updater/VantorConfig.h"

namespace bingo {
namespace {

using Json = nlohmann::ordered_json;
using Text = VantorConfig::Text;

Json ServerEntry(const std::string& name, const std::string& min = "1.0.0") {
    return Json{{"name", name},           {"url", "https://" + name + ".example"},
                {"room", "room-" + name}, {"websocket", "wss://" + name + ".example"},
                {"version_min", min},     {"force_update", false},
                {"maintenance", "false"}, {"maintenance_url_pattern", "https://status.example/{0}"}};
}

Json UpdateInfo() {
    return Json{{"version", "2.0.0"}, {"url_package", "p"}, {"url_store", "s"},
                {"url_desc", "d"},    {"title_desc", "t"},  {"display_per_day", "3"}};
}

Json Document(const std::vector<Json>& servers) {
    return Json{{"_meta_auto_gen_", {{"id", "doc-9"}}},
                {"ban_list", Json::array()},
                {"update_info", UpdateInfo()},
                {"servers", servers}};
}

TEST(VantorConfigTest, ReadsTheDocumentIdTheUpdateNoticeAndEveryServerInOrder) {
    Json full = ServerEntry("audit");
    full["version_max"] = "2.0.0";
    full["force_update"] = true;
    full["fallback"] = {"f1", 7};
    full["url_fallback"] = {"u1"};
    full["room_fallback"] = {"r1", "r2"};
    full["maintenance"] = " True ";
    full["maintenance_content"] = "back soon";
    Json odd = ServerEntry("b");
    odd["url"] = 42;  // not a JSON string: none
    const VantorConfig config = VantorConfig::ReadFromJson(Document({full, odd}).dump());

    EXPECT_EQ(config.MetaData.vantorId, "doc-9");
    EXPECT_EQ(config.UpdateData.Versoin, "2.0.0");
    EXPECT_EQ(config.UpdateData.PackageUrl, "p");
    EXPECT_EQ(config.UpdateData.AppStoreUrl, "s");
    EXPECT_EQ(config.UpdateData.DescUrl, "d");
    EXPECT_EQ(config.UpdateData.TitleDesc, "t");
    EXPECT_EQ(config.UpdateData.DisplayPerDay, "3");

    ASSERT_EQ(config.ServersData.Servers.size(), 2U);
    const VantorConfig::Server& a = config.ServersData.Servers[0];
    EXPECT_EQ(a.Name, "audit");
    EXPECT_TRUE(a.IsAudit);
    EXPECT_EQ(a.UrlLobby, "https://audit.example");
    EXPECT_EQ(a.IPRoom, "room-audit");
    EXPECT_EQ(a.WSRoom, "wss://audit.example");
    EXPECT_EQ(a.VersionMin, "1.0.0");
    EXPECT_EQ(a.VersionMax, "2.0.0");
    EXPECT_TRUE(a.IsForceUpdate);
    EXPECT_EQ(a.FallbackUrlList, (std::vector<Text>{"f1", std::nullopt}));
    EXPECT_EQ(a.LobbyFallbackUrlList, (std::vector<Text>{"u1"}));
    EXPECT_EQ(a.RoomFallbackUrlList, (std::vector<Text>{"r1", "r2"}));
    EXPECT_TRUE(a.MaintenanceInfo.IsOpen);
    EXPECT_EQ(a.MaintenanceInfo.UrlPattern, "https://status.example/{0}");
    EXPECT_EQ(a.MaintenanceInfo.Content, "back soon");

    const VantorConfig::Server& b = config.ServersData.Servers[1];
    EXPECT_FALSE(b.IsAudit);
    EXPECT_EQ(b.UrlLobby, std::nullopt);
    EXPECT_EQ(b.VersionMax, std::nullopt);
    EXPECT_TRUE(b.FallbackUrlList.empty());
    EXPECT_FALSE(b.MaintenanceInfo.IsOpen);
    EXPECT_EQ(b.MaintenanceInfo.Content, "Sorry, we are in maintenance.");
}

TEST(VantorConfigTest, TheMaintenanceFlagIsABooleanText) {
    struct Case {
        Json value;
        std::optional<bool> isOpen;  // none: the read fails
    };
    const std::vector<Case> cases = {
        {"true", true},   {"TRUE", true},        {"  false\t", false}, {"False", false},
        {true, false},  // a JSON boolean is not a text: absent, so false
        {nullptr, false}, {"yes", std::nullopt}, {"", std::nullopt},   {"1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        Json server = ServerEntry("a");
        server["maintenance"] = c.value;
        const std::string json = Document({server}).dump();
        if (c.isOpen.has_value()) {
            EXPECT_EQ(VantorConfig::Parse(json).ServersData.Servers[0].MaintenanceInfo.IsOpen, *c.isOpen);
        } else {
            EXPECT_THROW(VantorConfig::Parse(json), FormatError);
        }
    }
}

TEST(VantorConfigTest, AServerFitsAnAppVersionFromItsMinimumUpToAnInclusiveMaximum) {
    struct Case {
        std::optional<std::string> max;  // none: the key is absent
        std::string version;
        bool fits;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "1.2.0", true}, {std::nullopt, "9.9.9", true}, {std::nullopt, "1.1.9", false},
        {"", "9.9.9", true},           {"1.4.0", "1.4.0", true},      {"1.4.0", "1.4.1", false},
        {"1.4.0", "1.2.0", true},      {"1.4.0", "1.1.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max.value_or("(absent)") + " / " + c.version);
        Json entry = ServerEntry("a", "1.2.0");
        if (c.max.has_value()) entry["version_max"] = *c.max;
        const VantorConfig config = VantorConfig::Parse(Document({entry}).dump());
        EXPECT_EQ(config.ServersData.Servers[0].CanBeUseForVersion(c.version), c.fits);
    }
}

class VantorConfigCurrentServerTest : public testing::EngineFixture {
protected:
    VantorConfigCurrentServerTest() { AppVersionManager::ResetForTesting(); }
    ~VantorConfigCurrentServerTest() override { AppVersionManager::ResetForTesting(); }
};

TEST_F(VantorConfigCurrentServerTest, TheCurrentServerIsTheFirstUsableForTheInstalledAppVersion) {
    Json old = ServerEntry("old", "1.0.0");
    old["version_max"] = "1.2.0";
    Json current = ServerEntry("current", "1.3.0");
    current["maintenance"] = "true";
    const Json later = ServerEntry("later", "1.0.0");
    const VantorConfig config = VantorConfig::Parse(Document({old, current, later}).dump());
    struct Case {
        std::string appVersion;
        std::optional<std::string> server;
    };
    for (const Case& c : std::vector<Case>{
             {"1.4.0", "current"}, {"1.1.0", "old"}, {"1.2.5", "later"}, {"0.9.0", std::nullopt}}) {
        SCOPED_TRACE(c.appVersion);
        AppInfoManifest record;
        record.version = c.appVersion;
        AppVersionManager::MakeCurrentAppInfo(record);
        const VantorConfig::Server* server = config.GetCurrentServerData();
        const VantorConfig::MaintenanceInfo* maintenance = config.GetMaintenanceInfo();
        ASSERT_EQ(server != nullptr, c.server.has_value());
        ASSERT_EQ(maintenance != nullptr, c.server.has_value());
        if (!c.server) continue;
        EXPECT_EQ(server->Name, *c.server);
        EXPECT_EQ(maintenance, &server->MaintenanceInfo);
        EXPECT_EQ(maintenance->IsOpen, *c.server == "current");
    }
}

TEST(VantorConfigTest, WithoutAnAppInfoRecordNoServerIsCurrent) {
    AppVersionManager::ResetForTesting();
    const VantorConfig config = VantorConfig::Parse(Document({ServerEntry("a")}).dump());
    EXPECT_EQ(config.GetCurrentServerData(), nullptr);
    EXPECT_EQ(config.GetMaintenanceInfo(), nullptr);
}

TEST(VantorConfigTest, ErrorsOfTheRead) {
    try {
        VantorConfig::ReadFromJson("");
        ADD_FAILURE() << "no error";
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "json");
    }
    // The top-level keys are looked up in this order, and the first one missing is reported.
    for (const char* key : {"_meta_auto_gen_", "update_info", "servers"}) {
        SCOPED_TRACE(key);
        Json doc = Document({ServerEntry("a")});
        doc.erase(key);
        try {
            VantorConfig::Parse(doc.dump());
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "json");
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos);
        }
    }
    Json notArray = Document({});
    notArray["servers"] = Json::object();
    try {
        VantorConfig::Parse(notArray.dump());
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "jsonObject");
    }
    for (const char* key : {"name", "url", "room", "websocket", "version_min", "force_update", "maintenance",
                            "maintenance_url_pattern"}) {
        SCOPED_TRACE(key);
        Json server = ServerEntry("a");
        server.erase(key);
        EXPECT_THROW(VantorConfig::Parse(Document({server}).dump()), engine::JsonReadError);
    }
    for (const char* key :
         {"version", "url_package", "url_store", "url_desc", "title_desc", "display_per_day"}) {
        SCOPED_TRACE(key);
        Json doc = Document({});
        doc["update_info"].erase(key);
        EXPECT_THROW(VantorConfig::Parse(doc.dump()), engine::JsonReadError);
    }
    Json badList = ServerEntry("a");
    badList["url_fallback"] = "u1";
    EXPECT_THROW(VantorConfig::Parse(Document({badList}).dump()), engine::JsonReadError);
    EXPECT_THROW(VantorConfig::Parse("{\"servers\": ["), engine::JsonReadError);
}

}  // namespace
}  // namespace bingo

/*
 * Turns the server-configuration JSON into plain structs and picks the server entry that fits the
 * app's version. `Parse` walks the document top down, and each struct reads its own node. The text
 * helpers keep two cases apart: a required key that is absent ends the read with an error, while a
 * value of the wrong type reads as none. The lookups run later over the filled server list and
 * cache nothing; the pointers they return lead into this object.
 */
#include "updater/VantorConfig.h"

#include <string>

#include "core/ArgumentError.h"
#include "core/ArgumentNullError.h"
#include "core/FormatError.h"
#include "core/InvariantText.h"
#include "hub/JsonNode.h"
#include "platform/engine/JsonReadError.h"
#include "updater/AppVersionManager.h"
#include "updater/Version.h"

namespace bingo {

namespace {

using Text = VantorConfig::Text;

Text AsText(const JsonNode& node) { return node.IsString() ? Text(node.Text()) : std::nullopt; }

// A key the entry must have; a value that is not a JSON string reads as none.
Text RequiredText(const JsonNode& object, std::string_view key) { return AsText(object.Require(key)); }

// None when the key is absent, too.
Text OptionalText(const JsonNode& object, std::string_view key) {
    const JsonNode* node = object.Find(key);
    return node == nullptr ? std::nullopt : AsText(*node);
}

// Appends the elements of an optional list; elements that are not strings are added as none.
void AppendTexts(const JsonNode& object, std::string_view key, std::vector<Text>& list) {
    // An absent list adds nothing. Elements that are not strings keep their place: ["a", 5, "b"]
    // gives "a", none, "b".
    const JsonNode* node = object.Find(key);
    if (node == nullptr) return;
    if (!node->IsArray()) throw engine::JsonReadError("\"" + std::string(key) + "\" is not an array");
    for (const JsonNode& element : node->Elements()) list.push_back(AsText(element));
}

// Works on text only: " True " gives true, while "1" and "" throw. A JSON literal is not a string,
// so it arrives here as none and gives false.
bool ReadBoolean(const Text& text) {
    if (!text.has_value()) return false;
    const std::string_view value = InvariantText::Trim(*text);
    if (InvariantText::EqualsIgnoreCase(value, "true")) return true;
    if (InvariantText::EqualsIgnoreCase(value, "false")) return false;
    throw FormatError("\"maintenance\" is not a boolean text: \"" + *text + "\"");
}

}  // namespace

void VantorConfig::MetaAutoGen::Parse(const JsonNode& node) { vantorId = OptionalText(node, "id"); }

void VantorConfig::UpdateDataInfo::Parse(const JsonNode& node) {
    Versoin = RequiredText(node, "version");
    PackageUrl = RequiredText(node, "url_package");
    AppStoreUrl = RequiredText(node, "url_store");
    DescUrl = RequiredText(node, "url_desc");
    TitleDesc = RequiredText(node, "title_desc");
    DisplayPerDay = RequiredText(node, "display_per_day");
}

void VantorConfig::MaintenanceInfo::Parse(const JsonNode& node) {
    IsOpen = ReadBoolean(RequiredText(node, "maintenance"));
    UrlPattern = RequiredText(node, "maintenance_url_pattern");
    // Three outcomes: an absent key gives the default sentence, a string gives itself, and any
    // other value, such as null, gives none rather than the default.
    const JsonNode* content = node.Find("maintenance_content");
    Content = content == nullptr ? Text(std::string(kDefaultContent)) : AsText(*content);
}

void VantorConfig::Server::Parse(const JsonNode& node) {
    Name = RequiredText(node, "name");
    // Exact, case-sensitive match; a name that read as none is not an audit server.
    IsAudit = Name == "audit";
    UrlLobby = RequiredText(node, "url");
    IPRoom = RequiredText(node, "room");
    WSRoom = RequiredText(node, "websocket");
    VersionMin = RequiredText(node, "version_min");
    IsForceUpdate = node.Require("force_update").IsTrue();
    if (node.Find("version_max") != nullptr) VersionMax = OptionalText(node, "version_max");
    // The lists are appended to, not replaced, so `Parse` expects a freshly made `Server`.
    AppendTexts(node, "fallback", FallbackUrlList);
    AppendTexts(node, "url_fallback", LobbyFallbackUrlList);
    AppendTexts(node, "room_fallback", RoomFallbackUrlList);
    // The maintenance keys lie directly in the server entry, not in an object of their own.
    MaintenanceInfo.Parse(node);
}

bool VantorConfig::Server::CanBeUseForVersion(std::string_view versionStr) const {
    const Version version(versionStr);
    // Results above `Equal` mean the minimum is higher: 1.2.0 against 1.1.9 gives `HigherForMinor`
    // (5 > 3), so the server is refused. An absent minimum becomes "", which `Version` rejects by
    // throwing.
    if (Version(VersionMin.value_or("")).CompareTo(version) > Version::VersionCompareResult::Equal)
        return false;
    if (!VersionMax.has_value() || VersionMax->empty()) return true;
    // The maximum itself is still allowed; 2.0.0 against 2.0.1 gives `LowerForPatch` (2 < 3) and
    // is refused.
    return Version(*VersionMax).CompareTo(version) >= Version::VersionCompareResult::Equal;
}

void VantorConfig::ServersInfo::Parse(const JsonNode& node) {
    if (!node.IsArray()) throw ArgumentError("\"servers\" is not an array", "jsonObject");
    for (const JsonNode& element : node.Elements()) {
        Server server;
        server.Parse(element);
        // Document order must be kept, because the first usable entry wins in
        // `GetCurrentServerData`.
        Servers.push_back(std::move(server));
    }
}

VantorConfig VantorConfig::ReadFromJson(std::string_view json) {
    if (json.empty()) throw ArgumentNullError("json");
    return Parse(json);
}

VantorConfig VantorConfig::Parse(std::string_view json) {
    const JsonNode document = JsonNode::Parse(json, "the server configuration");
    const auto topLevel = [&document](const char* key) -> const JsonNode& {
        const JsonNode* node = document.Find(key);
        if (node == nullptr) throw ArgumentError(std::string("the document has no \"") + key + "\"", "json");
        return *node;
    };
    // All three sections are looked up before one is read, so a missing section is reported ahead
    // of errors inside the others.
    const JsonNode& meta = topLevel("_meta_auto_gen_");
    const JsonNode& update = topLevel("update_info");
    const JsonNode& servers = topLevel("servers");
    VantorConfig config;
    config.MetaData.Parse(meta);
    config.UpdateData.Parse(update);
    config.ServersData.Parse(servers);
    return config;
}

const VantorConfig::Server* VantorConfig::GetCurrentServerData() const {
    const AppInfoManifest* appInfo = AppVersionManager::AppInfo();
    if (appInfo == nullptr) return nullptr;
    for (const Server& server : ServersData.Servers) {
        // The pointer is valid only while this object lives and its server list is unchanged. A
        // malformed version in an earlier entry throws before later entries are tried.
        if (server.CanBeUseForVersion(appInfo->version)) return &server;
    }
    return nullptr;
}

const VantorConfig::MaintenanceInfo* VantorConfig::GetMaintenanceInfo() const {
    const Server* server = GetCurrentServerData();
    // Null means that no server matched; whether maintenance is on is told by `IsOpen`.
    return server == nullptr ? nullptr : &server->MaintenanceInfo;
}

}  // namespace bingo

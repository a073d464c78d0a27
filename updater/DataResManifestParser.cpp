/*
 * Adapts the shared VersionManifestParser to the table-data group and stores that group's version
 * in the app-info record.
 */
#include "updater/DataResManifestParser.h"

#include "core/InvariantText.h"
#include "updater/AppUpdaterHints.h"
#include "updater/AppVersionManager.h"
#include "updater/VersionManifestParser.h"

namespace bingo {

VersionManifest DataResManifestParser::Parse(std::string_view manifestContent) const {
    return VersionManifestParser::Parse(manifestContent, "gen");
}

std::string DataResManifestParser::Serialize(const VersionManifest& manifest) const {
    return VersionManifestParser::Serialize(manifest);
}

std::string DataResManifestParser::GetRemotePath(const FileDesc& desc) const { return desc.GetRNUTF8(); }

std::string DataResManifestParser::GetLocalRoot(const FileDesc& desc) const {
    // Only the name is lowered, not the prefix: with the hint on, "Item.lua" becomes
    // "lua/gen/item.lua".
    return "lua/gen/" + (AppUpdaterHints::Instance().LowerLuaName ? InvariantText::ToLower(desc.N) : desc.N);
}

void DataResManifestParser::WriteToAppInfo(std::string_view resVersion,
                                           std::string_view /*resVersionNum*/) const {
    // A reference to the record in force, so the assignment changes it in place and the save
    // writes it whole. With no record this throws before anything changes.
    AppInfoManifest& record = AppVersionManager::RequireAppInfo();
    record.dataResVersion = std::string(resVersion);
    AppVersionManager::SaveCurrentAppInfo();
}

}  // namespace bingo

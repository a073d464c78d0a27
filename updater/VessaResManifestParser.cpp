/*
 * Passes reading and writing of the group's manifest to the shared parser, and records a finished
 * group version in the app record. Recording needs that record to be obtainable and ends by saving
 * it.
 */
#include "updater/VessaResManifestParser.h"

#include <utility>

#include "updater/AppVersionManager.h"
#include "updater/VersionManifestParser.h"

namespace bingo {

VersionManifest VessaResManifestParser::Parse(std::string_view manifestContent) const {
    return VersionManifestParser::Parse(manifestContent, "");
}

std::string VessaResManifestParser::Serialize(const VersionManifest& manifest) const {
    return VersionManifestParser::Serialize(manifest);
}

std::string VessaResManifestParser::GetRemotePath(const FileDesc& desc) const { return desc.GetRNUTF8(); }

void VessaResManifestParser::WriteToAppInfo(std::string_view resVersion,
                                            std::string_view resVersionNum) const {
    AppInfoManifest& record = AppVersionManager::RequireAppInfo();
    // Changed on a copy, so that an unreadable app version leaves the record as it was.
    AppInfoManifest updated = record;
    updated.vessaDataResVersion = std::string(resVersion);
    // An empty revision number leaves the app version as it is; the resource version is still
    // replaced.
    if (!resVersionNum.empty()) updated.ReplaceVersionPatch(resVersionNum);
    // The record is a reference, so both changes land together before the save.
    record = std::move(updated);
    AppVersionManager::SaveCurrentAppInfo();
}

}  // namespace bingo

#pragma once

#include <string>
#include <string_view>

#include "updater/FileDesc.h"
#include "updater/UpdateResourceType.h"
#include "updater/VersionManifest.h"

namespace bingo {

// One resource group's manifest flavour: where its files go locally, how their remote path is formed
// and which field of the app-info record holds the group's version.
class BaseResManifestParser {
public:
    virtual ~BaseResManifestParser() = default;

    virtual VersionManifest Parse(std::string_view manifestContent) const = 0;
    virtual std::string Serialize(const VersionManifest& manifest) const = 0;
    virtual std::string GetRemotePath(const FileDesc& desc) const = 0;
    virtual std::string GetLocalRoot(const FileDesc& desc) const = 0;
    // Records the group's new version in the app-info record in force and saves the record.
    virtual void WriteToAppInfo(std::string_view resVersion, std::string_view resVersionNum) const = 0;
    virtual UpdateResourceType GetUpdateResourceType() const = 0;
};

}  // namespace bingo

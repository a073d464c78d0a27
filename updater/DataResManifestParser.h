#pragma once

#include "updater/BaseResManifestParser.h"

namespace bingo {

// The table-data group: files go under "lua/gen/", and the record's `dataResVersion` holds its version.
class DataResManifestParser final : public BaseResManifestParser {
public:
    VersionManifest Parse(std::string_view manifestContent) const override;
    std::string Serialize(const VersionManifest& manifest) const override;
    std::string GetRemotePath(const FileDesc& desc) const override;
    // "lua/gen/" + the name, lower-cased (ASCII only, whatever the device language) when the hint
    // `LowerLuaName` is on.
    std::string GetLocalRoot(const FileDesc& desc) const override;
    void WriteToAppInfo(std::string_view resVersion, std::string_view resVersionNum) const override;
    UpdateResourceType GetUpdateResourceType() const override { return UpdateResourceType::TableData; }
};

}  // namespace bingo

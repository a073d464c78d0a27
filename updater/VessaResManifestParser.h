#pragma once

#include "updater/BaseResManifestParser.h"

namespace bingo {

// The engine asset-bundle group: files keep their names, the record's `vessaDataResVersion` holds the
// group's version, and the app version's patch part follows the group's revision number.
class VessaResManifestParser final : public BaseResManifestParser {
public:
    VersionManifest Parse(std::string_view manifestContent) const override;
    std::string Serialize(const VersionManifest& manifest) const override;
    std::string GetRemotePath(const FileDesc& desc) const override;
    std::string GetLocalRoot(const FileDesc& desc) const override { return desc.N; }
    void WriteToAppInfo(std::string_view resVersion, std::string_view resVersionNum) const override;
    UpdateResourceType GetUpdateResourceType() const override { return UpdateResourceType::NormalResource; }
};

}  // namespace bingo

#pragma once

#include <string>
#include <string_view>

namespace bingo {

// Which app version and which versions of the two resource groups are installed.
class AppInfoManifest {
public:
    // Indented JSON, one member per field in this order.
    std::string ToJson() const;
    // Members that are missing keep the defaults; text that is not such a JSON object is a
    // `FormatError`.
    static AppInfoManifest FromJson(std::string_view json);

    // `version` keeps its major and minor parts and takes `patch` as its third part. A `version` that
    // is not a three-part version, or a `patch` that would make it none, throws as `Version` does and
    // leaves `version` as it was.
    void ReplaceVersionPatch(std::string_view patch);

    bool operator==(const AppInfoManifest&) const = default;

    std::string version;              // app version, three parts
    std::string dataResVersion;       // installed version of the table-data group
    std::string vessaDataResVersion;  // installed version of the engine asset-bundle group
    std::string TargetPlatform;       // carried, not interpreted
};

}  // namespace bingo

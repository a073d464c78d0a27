#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/packages/AssetType.h"
#include "platform/packages/BundleArchive.h"

namespace bingo {

// One loaded bundle file (a tar archive of asset files) and the assets made from it so far. An asset
// is found by its file name inside the bundle ("Panel.json"); the same name and type give the same
// object while the bundle is loaded. Unloading the bundle lets go of every asset made from it.
class BundleFile {
public:
    // A `pkg::PackageError` or std::system_error for a file that cannot be read as a bundle.
    static std::shared_ptr<BundleFile> Open(const std::string& path);

    explicit BundleFile(pkg::BundleArchive archive) : archive_(std::move(archive)) {}

    // The asset of that name made as `type`; none when the bundle has no such file or the file is
    // not an asset of that type.
    std::shared_ptr<void> LoadAsset(std::string_view name, const pkg::AssetType& type);
    std::size_t LoadedAssetCount() const { return assets_.size(); }

private:
    pkg::BundleArchive archive_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> assets_;
};

}  // namespace bingo

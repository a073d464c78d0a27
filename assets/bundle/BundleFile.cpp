/*
 * Reads a bundle file into an archive, then makes assets from its entries on request and keeps
 * them under name and type for later requests.
 */
#include "assets/bundle/BundleFile.h"

#include <exception>
#include <system_error>

#include "core/BLog.h"
#include "platform/packages/FileStore.h"

namespace bingo {

std::shared_ptr<BundleFile> BundleFile::Open(const std::string& path) {
    const std::optional<pkg::Bytes> bytes = pkg::FileStore::Read(path);
    if (!bytes)
        throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory),
                                "no bundle file " + path);
    return std::make_shared<BundleFile>(pkg::BundleArchive::Read(*bytes));
}

std::shared_ptr<void> BundleFile::LoadAsset(std::string_view name, const pkg::AssetType& type) {
    // The type's name is part of the key, so one file asked for as two types is made twice.
    const auto key = std::make_pair(std::string(name), std::string(type.Name()));
    if (const auto found = assets_.find(key); found != assets_.end()) return found->second;
    const std::shared_ptr<const pkg::Bytes> entry = archive_.Find(name);
    if (!entry) return nullptr;
    std::shared_ptr<void> asset;
    try {
        asset = type.Create(*entry);
    } catch (const std::exception& error) {
        BLog::Warning("Bundle asset \"" + key.first + "\" is no " + key.second + ": " + error.what());
        return nullptr;
    }
    // Only a successful creation gets here, so a failed one is tried, and logged, again at the
    // next request.
    assets_.emplace(key, asset);
    return asset;
}

}  // namespace bingo

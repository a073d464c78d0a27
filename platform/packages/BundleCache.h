#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "platform/packages/Bytes.h"
#include "platform/packages/PackageManifest.h"

namespace pkg {

// The downloaded files of one package under the data directory:
//   bundles/<sha256>            every bundle that arrived whole and verified, named by its digest, so a
//                               bundle that two versions share is fetched once and never mistaken
//   manifests/<version>.json    the signed manifests received, with <version>.sig beside them
//   active                      the version in use, read back at the next start
// Every file is written to a temporary name and renamed. It also knows which bundles are being
// fetched right now, so that a fetch is reported only once.
class BundleCache {
public:
    explicit BundleCache(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }

    // A file of the bundle's digest and size is there (its content is checked when it is read).
    bool Has(const PackageManifest::Bundle& bundle) const;
    // The bundle's bytes, verified; a file that no longer matches is deleted and none is returned.
    std::optional<Bytes> Read(const PackageManifest::Bundle& bundle) const;
    // Throws `PackageError` when the bytes are not the bundle or cannot be written.
    void Store(const PackageManifest::Bundle& bundle, std::span<const std::uint8_t> bytes) const;

    struct StoredManifest {
        Bytes json;
        std::string signature;
    };
    std::optional<StoredManifest> ReadManifest(const std::string& version) const;
    void StoreManifest(const std::string& version, std::span<const std::uint8_t> json,
                       const std::string& signature) const;
    void DropManifest(const std::string& version) const;
    std::optional<std::string> ActiveVersion() const;
    void SetActiveVersion(const std::string& version) const;

    // Fetches in flight, by bundle file name.
    bool IsFetching(const std::string& file) const { return fetching_.contains(file); }
    void MarkFetching(const std::string& file) { fetching_.insert(file); }
    void EndFetching(const std::string& file) { fetching_.erase(file); }

private:
    std::filesystem::path BundlePath(const PackageManifest::Bundle& bundle) const;
    std::filesystem::path ManifestPath(const std::string& version, const char* extension) const;

    std::filesystem::path root_;
    std::set<std::string> fetching_;
};

}  // namespace pkg

/*
 * Maps bundles and manifests to files under the package's root and checks them on the way in and
 * out. Bundles are compared with their manifest entry both when stored and when read. Version
 * texts must pass NameRules before they become part of a path or are returned as the active
 * version. Missing files give an empty result, while an unsafe version passed by a caller throws
 * PackageError.
 */
#include "platform/packages/BundleCache.h"

#include "platform/packages/FileStore.h"
#include "platform/packages/NameRules.h"
#include "platform/packages/PackageDiagnostics.h"
#include "platform/packages/PackageError.h"

namespace pkg {

namespace {

// A view, not a copy: the text must outlive its use.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::filesystem::path BundleCache::BundlePath(const PackageManifest::Bundle& bundle) const {
    // The digest was checked to be 64 hexadecimal digits when the manifest was read.
    return root_ / "bundles" / bundle.sha256;
}

std::filesystem::path BundleCache::ManifestPath(const std::string& version, const char* extension) const {
    if (!NameRules::IsSafeVersion(version)) throw PackageError("unsafe version text \"" + version + "\"");
    // The extension is appended, not substituted, so version "1.2" gives "1.2.json" and keeps its
    // last part.
    return root_ / "manifests" / (version + extension);
}

bool BundleCache::Has(const PackageManifest::Bundle& bundle) const {
    std::error_code error;
    const auto size = std::filesystem::file_size(BundlePath(bundle), error);
    // A missing file sets the error and counts as absent; so does one of another size, such as 900
    // bytes where the manifest says 1,000.
    return !error && static_cast<std::int64_t>(size) == bundle.size;
}

std::optional<Bytes> BundleCache::Read(const PackageManifest::Bundle& bundle) const {
    const auto path = BundlePath(bundle);
    auto bytes = FileStore::Read(path);
    if (!bytes) return std::nullopt;
    if (const auto mismatch = bundle.CheckContent(*bytes)) {
        PackageDiagnostics::ConsoleWarning("cached bundle dropped, " + *mismatch);
        // A failed removal is harmless to the result, because the next Read checks the content
        // again.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return std::nullopt;
    }
    return bytes;
}

void BundleCache::Store(const PackageManifest::Bundle& bundle, std::span<const std::uint8_t> bytes) const {
    if (const auto mismatch = bundle.CheckContent(bytes)) throw PackageError(*mismatch);
    FileStore::WriteAtomically(BundlePath(bundle), bytes);
}

std::optional<BundleCache::StoredManifest> BundleCache::ReadManifest(const std::string& version) const {
    auto json = FileStore::Read(ManifestPath(version, ".json"));
    const auto signature = FileStore::Read(ManifestPath(version, ".sig"));
    if (!json || !signature) return std::nullopt;
    return StoredManifest{std::move(*json), TrimmedText(*signature)};
}

void BundleCache::StoreManifest(const std::string& version, std::span<const std::uint8_t> json,
                                const std::string& signature) const {
    // The signature first: a manifest file is only ever read together with its signature.
    FileStore::WriteAtomically(ManifestPath(version, ".sig"), AsBytes(signature));
    FileStore::WriteAtomically(ManifestPath(version, ".json"), json);
}

void BundleCache::DropManifest(const std::string& version) const {
    std::error_code ignored;
    // The manifest goes first, so stopping between the two steps leaves a lone signature, which
    // ReadManifest treats as nothing stored.
    std::filesystem::remove(ManifestPath(version, ".json"), ignored);
    std::filesystem::remove(ManifestPath(version, ".sig"), ignored);
}

std::optional<std::string> BundleCache::ActiveVersion() const {
    const auto bytes = FileStore::Read(root_ / "active");
    if (!bytes) return std::nullopt;
    std::string version = TrimmedText(*bytes);
    // Unusable text in the file counts as no active version instead of throwing.
    if (!NameRules::IsSafeVersion(version)) return std::nullopt;
    return version;
}

void BundleCache::SetActiveVersion(const std::string& version) const {
    if (!NameRules::IsSafeVersion(version)) throw PackageError("unsafe version text \"" + version + "\"");
    // The newline is trimmed again by ActiveVersion, so "1.2" reads back as "1.2".
    FileStore::WriteAtomically(root_ / "active", AsBytes(version + "\n"));
}

}  // namespace pkg

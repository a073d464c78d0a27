#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/packages/Bytes.h"

namespace pkg {

// One version of a package: its bundles in order, each with its file name, size, SHA-256, tags and the
// assets it holds. Stored and served as JSON; a manifest that is not exactly well formed is refused.
//
//   {"format": 1, "package": "ResPkg", "version": "3",
//    "bundles": [{"name": "login", "file": "login_0f3a.bundle", "size": 1234, "sha256": "...",
//                 "tags": ["login"],
//                 "assets": [{"location": "novice/login/prefab/window_policy",
//                             "file": "novice/login/prefab/window_policy.json"}]}]}
class PackageManifest {
public:
    static constexpr int kFormat = 1;
    // Bundles are read whole into memory, so a manifest may not announce more than this per bundle.
    static constexpr std::int64_t kMaximumBundleBytes = std::int64_t{1} << 30;

    struct Asset {
        std::string location;  // the address that loads use
        std::string file;      // the entry in the bundle's archive
    };
    struct Bundle {
        std::string name;
        std::string file;  // file name below the server roots, the shipped folder and the cache
        std::int64_t size = 0;
        std::string sha256;  // lower-case hexadecimal
        std::vector<std::string> tags;
        std::vector<Asset> assets;

        bool HasAnyTag(const std::vector<std::string>& wanted) const;
        // Why the bytes are not this bundle (size or digest), or none when they are.
        std::optional<std::string> CheckContent(std::span<const std::uint8_t> bytes) const;
    };
    struct Location {
        const Bundle* bundle;
        const Asset* asset;
    };

    // Throws `PackageError` naming the first rule the content breaks.
    PackageManifest(std::string packageName, std::string version, std::vector<Bundle> bundles);
    // The manifest of a JSON text, or `PackageError` naming the first rule the text breaks.
    static PackageManifest Parse(std::span<const std::uint8_t> json);
    // The manifest of `packageName`, parsed only once `signatureHex` (surrounding blanks ignored) proves
    // that the holder of the key signed exactly these bytes; with a version given, it must be that one.
    static PackageManifest ParseSigned(std::span<const std::uint8_t> json, std::string_view signatureHex,
                                       std::string_view publicKeyHex, std::string_view packageName,
                                       std::optional<std::string_view> version = std::nullopt);

    std::string ToJson() const;
    // Throws the `PackageError` of a manifest that breaks a rule: "invalid manifest: " and why.
    [[noreturn]] static void Refuse(const std::string& why);

    const std::string& PackageName() const { return packageName_; }
    const std::string& Version() const { return version_; }
    const std::vector<Bundle>& Bundles() const { return bundles_; }
    const Bundle* FindBundle(std::string_view name) const;
    std::optional<Location> Locate(std::string_view location) const;

private:
    void Validate();

    std::string packageName_;
    std::string version_;
    std::vector<Bundle> bundles_;
    // location -> (bundle index, asset index)
    std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> locations_;
};

}  // namespace pkg

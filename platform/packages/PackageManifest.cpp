#include "platform/packages/PackageManifest.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/engine/Blanks.h"
#include "platform/packages/Integrity.h"
#include "platform/packages/NameRules.h"
#include "platform/packages/PackageError.h"
#include "platform/packages/PackageManifestQuickReader.h"
#include "platform/packages/PackageManifestStrictReader.h"

namespace pkg {

namespace {

using nlohmann::json;

}  // namespace

// Tags {"base", "ui"} match wanted {"ui", "hd"} through "ui"; if either list is empty the answer
// is false.
bool PackageManifest::Bundle::HasAnyTag(const std::vector<std::string>& wanted) const {
    return std::any_of(tags.begin(), tags.end(), [&wanted](const std::string& tag) {
        return std::find(wanted.begin(), wanted.end(), tag) != wanted.end();
    });
}

std::optional<std::string> PackageManifest::Bundle::CheckContent(std::span<const std::uint8_t> bytes) const {
    if (static_cast<std::int64_t>(bytes.size()) != size) {
        return "size mismatch for " + file + ": expected " + std::to_string(size) + " bytes, got " +
               std::to_string(bytes.size());
    }
    // Hashing waits until the cheap size test has passed. The text comparison works because
    // `Validate` admits only lower-case digests, the form `Sha256Hex` writes.
    if (Integrity::Sha256Hex(bytes) != sha256) return "SHA-256 mismatch for " + file;
    return std::nullopt;
}

void PackageManifest::Refuse(const std::string& why) { throw PackageError("invalid manifest: " + why); }

PackageManifest::PackageManifest(std::string packageName, std::string version, std::vector<Bundle> bundles)
    : packageName_(std::move(packageName)), version_(std::move(version)), bundles_(std::move(bundles)) {
    // Throws out of the constructor, so a refused manifest never becomes an object.
    Validate();
}

PackageManifest PackageManifest::Parse(std::span<const std::uint8_t> text) {
    // The strict reader reads again only what the quick one declines: a bad text, or an unusual one.
    if (std::optional<PackageManifest> manifest = PackageManifestQuickReader::TryRead(text)) {
        return std::move(*manifest);
    }
    return PackageManifestStrictReader::Read(text);
}

PackageManifest PackageManifest::ParseSigned(std::span<const std::uint8_t> json,
                                             std::string_view signatureHex, std::string_view publicKeyHex,
                                             std::string_view packageName,
                                             std::optional<std::string_view> version) {
    // The signature covers the exact bytes, so it is checked before parsing; blanks around its
    // text, such as a final newline, are trimmed first.
    if (!Integrity::VerifySignature(publicKeyHex, json, engine::TrimBlanks(signatureHex))) {
        throw PackageError("manifest signature of " + std::string(packageName) + " does not verify");
    }
    PackageManifest manifest = Parse(json);
    // A valid signature does not tell which package or version was wanted: a correctly signed
    // manifest of another package, or of another version when `version` is given, stops here.
    if (manifest.PackageName() != packageName) Refuse("it belongs to package " + manifest.PackageName());
    if (version && manifest.Version() != *version) Refuse("it is version " + manifest.Version());
    return manifest;
}

std::string PackageManifest::ToJson() const {
    json bundles = json::array();
    for (const Bundle& bundle : bundles_) {
        // Starts as an array so that a bundle without assets writes [] and not null.
        json assets = json::array();
        for (const Asset& asset : bundle.assets)
            assets.push_back({{"location", asset.location}, {"file", asset.file}});
        bundles.push_back({{"name", bundle.name},
                           {"file", bundle.file},
                           {"size", bundle.size},
                           {"sha256", bundle.sha256},
                           {"tags", bundle.tags},
                           {"assets", std::move(assets)}});
    }
    // `json` objects sort their keys, so the order given here does not show in the text. A
    // signature applies to bytes: a manifest parsed and written again may differ from the signed
    // text and then needs its own signature.
    const json document = {{"format", kFormat},
                           {"package", packageName_},
                           {"version", version_},
                           {"bundles", std::move(bundles)}};
    return document.dump(2) + "\n";
}

// Names are unique after `Validate`, so the first match is the only one. The pointer leads into
// `bundles_` and must not outlive the manifest.
const PackageManifest::Bundle* PackageManifest::FindBundle(std::string_view name) const {
    const auto found = std::find_if(bundles_.begin(), bundles_.end(),
                                    [name](const Bundle& bundle) { return bundle.name == name; });
    return found == bundles_.end() ? nullptr : &*found;
}

std::optional<PackageManifest::Location> PackageManifest::Locate(std::string_view location) const {
    const auto found = locations_.find(std::string(location));
    if (found == locations_.end()) return std::nullopt;
    // The index holds positions, bundle first and asset second: (2, 0) is the first asset of the
    // third bundle. Unlike pointers, positions stay right in a copied manifest.
    const Bundle& bundle = bundles_[found->second.first];
    return Location{&bundle, &bundle.assets[found->second.second]};
}

void PackageManifest::Validate() {
    // "a/b" would pass as a relative name, so the slash is refused separately to keep the package
    // name one segment.
    if (!NameRules::IsSafeRelativeName(packageName_) || packageName_.find('/') != std::string::npos) {
        Refuse("bad package name");
    }
    if (!NameRules::IsSafeVersion(version_)) Refuse("bad version \"" + version_ + "\"");
    std::unordered_set<std::string> names;
    std::unordered_set<std::string> files;
    for (std::size_t b = 0; b < bundles_.size(); ++b) {
        const Bundle& bundle = bundles_[b];
        const std::string where = "bundle \"" + bundle.name + "\"";
        if (bundle.name.empty() || !names.insert(bundle.name).second) Refuse("empty or repeated bundle name");
        if (!NameRules::IsSafeRelativeName(bundle.file)) Refuse(where + " has an unsafe file name");
        // The comparison is exact: "A.bin" and "a.bin" are two files.
        if (!files.insert(bundle.file).second) Refuse(where + " repeats a file name");
        if (bundle.size < 0 || bundle.size > kMaximumBundleBytes) Refuse(where + " has a bad size");
        if (!Integrity::IsSha256Hex(bundle.sha256)) Refuse(where + " has a bad SHA-256");
        for (std::size_t a = 0; a < bundle.assets.size(); ++a) {
            const Asset& asset = bundle.assets[a];
            // A location containing a NUL is refused under the same message.
            if (asset.location.empty() || asset.location.find('\0') != std::string::npos) {
                Refuse(where + " has an empty location");
            }
            if (!NameRules::IsSafeRelativeName(asset.file)) Refuse(where + " has an unsafe asset file name");
            // One index spans all bundles, so a location may occur once in the whole manifest,
            // while asset file names may repeat.
            if (!locations_.emplace(asset.location, std::make_pair(b, a)).second) {
                Refuse("location \"" + asset.location + "\" is repeated");
            }
        }
    }
}

}  // namespace pkg

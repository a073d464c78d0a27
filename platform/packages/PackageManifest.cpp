/*
 * Turns signed JSON into a checked list of bundles, and such a list back into JSON. `ParseSigned`
 * verifies the signature over the raw bytes, `Parse` checks structure and types, and the
 * constructor runs `Validate` on the values, so a manifest built directly from bundles meets the
 * same rules. `Validate` also fills the location index that `Locate` reads. A broken rule throws
 * `PackageError`; lookups that find nothing return null or none.
 */
#include "platform/packages/PackageManifest.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/engine/Blanks.h"
#include "platform/engine/JsonText.h"
#include "platform/packages/Integrity.h"
#include "platform/packages/NameRules.h"
#include "platform/packages/PackageError.h"

namespace pkg {

namespace {

using nlohmann::json;

// Does not return, which lets callers use a value right after the check that guards it.
[[noreturn]] void Refuse(const std::string& why) { throw PackageError("invalid manifest: " + why); }

const json& Member(const json& object, const char* key, json::value_t type, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) Refuse(where + " has no \"" + key + "\"");
    // The parser stores 5 as unsigned and -5 as signed, and `is_number_integer` takes both;
    // comparing types directly would refuse 5. A number written as 5.0 is still refused.
    const bool matches =
        type == json::value_t::number_integer ? found->is_number_integer() : found->type() == type;
    if (!matches) Refuse(where + " has a \"" + key + "\" of the wrong type");
    return *found;
}

std::string Text(const json& object, const char* key, const std::string& where) {
    return Member(object, key, json::value_t::string, where).get<std::string>();
}

std::vector<std::string> Tags(const json& bundle, const std::string& where) {
    std::vector<std::string> tags;
    for (const json& tag : Member(bundle, "tags", json::value_t::array, where)) {
        // An empty array of tags is allowed, an empty tag is not.
        if (!tag.is_string() || tag.get_ref<const std::string&>().empty())
            Refuse(where + " has a tag that is not a text");
        tags.push_back(tag.get<std::string>());
    }
    return tags;
}

PackageManifest::Bundle ReadBundle(const json& entry, std::size_t index) {
    const std::string where = "bundle " + std::to_string(index);
    if (!entry.is_object()) Refuse(where + " is not an object");
    PackageManifest::Bundle bundle;
    bundle.name = Text(entry, "name", where);
    bundle.file = Text(entry, "file", where);
    // An unsigned value beyond the signed 64-bit range turns negative here, and `Validate` then
    // refuses it.
    bundle.size = Member(entry, "size", json::value_t::number_integer, where).get<std::int64_t>();
    bundle.sha256 = Text(entry, "sha256", where);
    bundle.tags = Tags(entry, where);
    for (const json& asset : Member(entry, "assets", json::value_t::array, where)) {
        if (!asset.is_object()) Refuse(where + " has an asset that is not an object");
        bundle.assets.push_back({Text(asset, "location", where), Text(asset, "file", where)});
    }
    return bundle;
}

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

PackageManifest::PackageManifest(std::string packageName, std::string version, std::vector<Bundle> bundles)
    : packageName_(std::move(packageName)), version_(std::move(version)), bundles_(std::move(bundles)) {
    // Throws out of the constructor, so a refused manifest never becomes an object.
    Validate();
}

PackageManifest PackageManifest::Parse(std::span<const std::uint8_t> text) {
    std::string failure;
    const std::optional<json> parsed = engine::JsonText::TryParse(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), &failure);
    if (!parsed) Refuse("not valid JSON: " + failure);
    const json& document = *parsed;
    if (!document.is_object()) Refuse("not a JSON object");
    // The format is compared before the bundles are read, so an unknown one is refused as such and
    // not for unfamiliar members.
    if (Member(document, "format", json::value_t::number_integer, "the manifest").get<std::int64_t>() !=
        kFormat) {
        Refuse("unknown format");
    }
    std::vector<Bundle> bundles;
    const json& list = Member(document, "bundles", json::value_t::array, "the manifest");
    for (std::size_t i = 0; i < list.size(); ++i) bundles.push_back(ReadBundle(list[i], i));
    return PackageManifest(Text(document, "package", "the manifest"),
                           Text(document, "version", "the manifest"), std::move(bundles));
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

#include "platform/packages/PackageManifestQuickReader.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/PlainJson.h"

namespace pkg {

namespace {

using simdjson::ondemand::value;

// Thrown to give up on a text that is not of the plain form.
struct Declined {};

[[noreturn]] void Decline() { throw Declined{}; }

// The keys of one kind of object, in the order of their enumeration: each must be given exactly once.
template <class Key, std::size_t Count>
class KnownKeys {
public:
    explicit KnownKeys(const std::array<std::string_view, Count>& names) : names_(names) {}

    Key Take(std::string_view name) {
        for (std::size_t i = 0; i < Count; ++i) {
            if (names_[i] != name) continue;
            if (seen_ & (1U << i)) Decline();
            seen_ |= 1U << i;
            return static_cast<Key>(i);
        }
        Decline();
    }
    void RequireAll() const {
        if (seen_ != (1U << Count) - 1) Decline();
    }

private:
    const std::array<std::string_view, Count>& names_;
    unsigned seen_ = 0;
};

enum class ManifestKey { Format, Package, Version, Bundles };
constexpr std::array<std::string_view, 4> kManifestKeys = {"format", "package", "version", "bundles"};
enum class BundleKey { Name, File, Size, Sha256, Tags, Assets };
constexpr std::array<std::string_view, 6> kBundleKeys = {"name", "file", "size", "sha256", "tags", "assets"};
enum class AssetKey { Location, File };
constexpr std::array<std::string_view, 2> kAssetKeys = {"location", "file"};

std::string Text(value text) { return std::string(std::string_view(text.get_string())); }

std::vector<std::string> Tags(value list) {
    std::vector<std::string> tags;
    for (auto tag : list.get_array()) {
        const std::string_view text = tag.get_string();
        if (text.empty()) Decline();
        tags.emplace_back(text);
    }
    return tags;
}

PackageManifest::Asset ReadAsset(value entry) {
    PackageManifest::Asset asset;
    KnownKeys<AssetKey, kAssetKeys.size()> keys(kAssetKeys);
    for (auto member : entry.get_object()) {
        switch (keys.Take(member.unescaped_key())) {
            case AssetKey::Location:
                asset.location = Text(member.value());
                break;
            case AssetKey::File:
                asset.file = Text(member.value());
                break;
        }
    }
    keys.RequireAll();
    return asset;
}

PackageManifest::Bundle ReadBundle(value entry) {
    PackageManifest::Bundle bundle;
    KnownKeys<BundleKey, kBundleKeys.size()> keys(kBundleKeys);
    for (auto member : entry.get_object()) {
        switch (keys.Take(member.unescaped_key())) {
            case BundleKey::Name:
                bundle.name = Text(member.value());
                break;
            case BundleKey::File:
                bundle.file = Text(member.value());
                break;
            case BundleKey::Size:
                bundle.size = member.value().get_int64();
                break;
            case BundleKey::Sha256:
                bundle.sha256 = Text(member.value());
                break;
            case BundleKey::Tags:
                bundle.tags = Tags(member.value());
                break;
            case BundleKey::Assets:
                for (auto asset : member.value().get_array())
                    bundle.assets.push_back(ReadAsset(asset.value()));
                break;
        }
    }
    keys.RequireAll();
    return bundle;
}

struct Parts {
    std::string packageName;
    std::string version;
    std::vector<PackageManifest::Bundle> bundles;
};

Parts ReadParts(engine::PlainJson& json) {
    Parts parts;
    KnownKeys<ManifestKey, kManifestKeys.size()> keys(kManifestKeys);
    for (auto member : json.Document().get_object()) {
        switch (keys.Take(member.unescaped_key())) {
            case ManifestKey::Format:
                if (member.value().get_int64() != PackageManifest::kFormat) Decline();
                break;
            case ManifestKey::Package:
                parts.packageName = Text(member.value());
                break;
            case ManifestKey::Version:
                parts.version = Text(member.value());
                break;
            case ManifestKey::Bundles:
                for (auto bundle : member.value().get_array())
                    parts.bundles.push_back(ReadBundle(bundle.value()));
                break;
        }
    }
    keys.RequireAll();
    if (!json.AtEnd()) Decline();
    return parts;
}

}  // namespace

std::optional<PackageManifest> PackageManifestQuickReader::TryRead(std::span<const std::uint8_t> text) {
    Parts parts;
    try {
        engine::PlainJson json(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        parts = ReadParts(json);
    } catch (const simdjson::simdjson_error&) {
        return std::nullopt;
    } catch (const Declined&) {
        return std::nullopt;
    }
    // Outside the guard: a content error is the verdict, as the strict reader would give it.
    return PackageManifest(std::move(parts.packageName), std::move(parts.version), std::move(parts.bundles));
}

}  // namespace pkg

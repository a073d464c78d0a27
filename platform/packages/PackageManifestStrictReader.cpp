#include "platform/packages/PackageManifestStrictReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonText.h"

namespace pkg {

namespace {

using nlohmann::json;

const json& Member(const json& object, const char* key, json::value_t type, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) PackageManifest::Refuse(where + " has no \"" + key + "\"");
    const bool matches =
        type == json::value_t::number_integer ? found->is_number_integer() : found->type() == type;
    if (!matches) PackageManifest::Refuse(where + " has a \"" + key + "\" of the wrong type");
    return *found;
}

std::string Text(const json& object, const char* key, const std::string& where) {
    return Member(object, key, json::value_t::string, where).get<std::string>();
}

std::vector<std::string> Tags(const json& bundle, const std::string& where) {
    std::vector<std::string> tags;
    for (const json& tag : Member(bundle, "tags", json::value_t::array, where)) {
        if (!tag.is_string() || tag.get_ref<const std::string&>().empty())
            PackageManifest::Refuse(where + " has a tag that is not a text");
        tags.push_back(tag.get<std::string>());
    }
    return tags;
}

PackageManifest::Bundle ReadBundle(const json& entry, std::size_t index) {
    const std::string where = "bundle " + std::to_string(index);
    if (!entry.is_object()) PackageManifest::Refuse(where + " is not an object");
    PackageManifest::Bundle bundle;
    bundle.name = Text(entry, "name", where);
    bundle.file = Text(entry, "file", where);
    bundle.size = Member(entry, "size", json::value_t::number_integer, where).get<std::int64_t>();
    bundle.sha256 = Text(entry, "sha256", where);
    bundle.tags = Tags(entry, where);
    for (const json& asset : Member(entry, "assets", json::value_t::array, where)) {
        if (!asset.is_object()) PackageManifest::Refuse(where + " has an asset that is not an object");
        bundle.assets.push_back({Text(asset, "location", where), Text(asset, "file", where)});
    }
    return bundle;
}

}  // namespace

PackageManifest PackageManifestStrictReader::Read(std::span<const std::uint8_t> text) {
    std::string failure;
    const std::optional<json> parsed = engine::JsonText::TryParse(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), &failure);
    if (!parsed) PackageManifest::Refuse("not valid JSON: " + failure);
    const json& document = *parsed;
    if (!document.is_object()) PackageManifest::Refuse("not a JSON object");
    if (Member(document, "format", json::value_t::number_integer, "the manifest").get<std::int64_t>() !=
        PackageManifest::kFormat) {
        PackageManifest::Refuse("unknown format");
    }
    std::vector<PackageManifest::Bundle> bundles;
    const json& list = Member(document, "bundles", json::value_t::array, "the manifest");
    for (std::size_t i = 0; i < list.size(); ++i) bundles.push_back(ReadBundle(list[i], i));
    return PackageManifest(Text(document, "package", "the manifest"),
                           Text(document, "version", "the manifest"), std::move(bundles));
}

}  // namespace pkg

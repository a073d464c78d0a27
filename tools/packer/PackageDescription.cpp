/*
 * Turns the JSON text of a package description into a checked PackageDescription, or throws at the
 * first thing wrong. Load reads the file and hands its text to Parse, which checks the package
 * fields itself and has ReadBundle build one bundle at a time. The small readers check a value's
 * type before taking it, so later steps can rely on it. Repeats are looked for in Parse, the one
 * place that sees the whole package.
 */
#include "tools/packer/PackageDescription.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/WholeFile.h"
#include "platform/packages/NameRules.h"

namespace bingo::tools {

namespace {

using nlohmann::json;

[[noreturn]] void Refuse(const std::string& why) { throw std::runtime_error("package description: " + why); }

// The type is tested before get_ref, which may only be used on a value that holds a string.
// Missing, non-string and empty values get the same refusal.
std::string Text(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
        Refuse(std::string("\"") + key + "\" must be a non-empty text");
    }
    return found->get<std::string>();
}

// The result refers into the caller's document, which has to outlive it. An empty array passes.
const json& Array(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) Refuse(std::string("\"") + key + "\" must be an array");
    return *found;
}

// An empty name would pass, as all_of is true of no characters; callers take the name through
// Text, which has refused it already.
bool IsBundleName(const std::string& name) {
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

PackageDescription::Bundle ReadBundle(const json& entry) {
    if (!entry.is_object()) Refuse("a bundle must be an object");
    PackageDescription::Bundle bundle{Text(entry, "name"), {}, {}};
    if (!IsBundleName(bundle.name))
        Refuse("bundle name \"" + bundle.name + "\" must be letters, digits, _ or -");
    for (const json& tag : Array(entry, "tags")) {
        if (!tag.is_string() || tag.get_ref<const std::string&>().empty())
            Refuse("a tag must be a non-empty text");
        bundle.tags.push_back(tag.get<std::string>());
    }
    for (const json& asset : Array(entry, "assets")) {
        if (!asset.is_object()) Refuse("an asset must be an object");
        PackageDescription::Asset read{Text(asset, "location"), Text(asset, "file")};
        if (!pkg::NameRules::IsSafeRelativeName(read.file))
            Refuse("asset file \"" + read.file + "\" is not a safe name");
        bundle.assets.push_back(std::move(read));
    }
    return bundle;
}

}  // namespace

PackageDescription PackageDescription::Parse(const std::string& text) {
    // With exceptions turned off, bad JSON comes back as a discarded value, so it ends in Refuse
    // like the other faults.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) Refuse("not a JSON object");
    PackageDescription description;
    description.package = Text(document, "package");
    description.version = Text(document, "version");
    if (!IsBundleName(description.package))
        Refuse("package name \"" + description.package + "\" is not plain");
    if (!pkg::NameRules::IsSafeVersion(description.version))
        Refuse("version \"" + description.version + "\" is not safe");
    std::set<std::string> names;
    // Kept across bundles: if "login" and "lobby" both list location "a/b", the second one read is
    // refused.
    std::set<std::string> locations;
    for (const json& entry : Array(document, "bundles")) {
        PackageDescription::Bundle bundle = ReadBundle(entry);
        if (!names.insert(bundle.name).second) Refuse("bundle \"" + bundle.name + "\" is repeated");
        for (const Asset& asset : bundle.assets) {
            if (!locations.insert(asset.location).second)
                Refuse("location \"" + asset.location + "\" is repeated");
        }
        description.bundles.push_back(std::move(bundle));
    }
    return description;
}

PackageDescription PackageDescription::Load(const std::filesystem::path& file) {
    const std::optional<std::string> text = engine::WholeFile::ReadText(file);
    if (!text) throw std::runtime_error("cannot read " + file.string());
    return Parse(*text);
}

}  // namespace bingo::tools

#include "updater/VersionManifestParser.h"

#include <nlohmann/json.hpp>

#include "updater/VersionManifestQuickReader.h"
#include "updater/VersionManifestStrictReader.h"

namespace bingo {

VersionManifest VersionManifestParser::Parse(std::string_view manifestContent, std::string_view /*gen*/) {
    // The strict reader reads again only what the quick one declines: a bad text, or an unusual one.
    if (std::optional<VersionManifest> manifest = VersionManifestQuickReader::TryRead(manifestContent)) {
        return std::move(*manifest);
    }
    return VersionManifestStrictReader::Read(manifestContent);
}

std::string VersionManifestParser::Serialize(const VersionManifest& manifest) {
    // Written by hand: a JSON object type would fold two entries of one name into one member.
    std::string text = "{";
    for (const VersionManifest::Entry& entry : manifest.Datas()) {
        if (text.size() > 1) text += ',';
        text += nlohmann::json(entry->N).dump();
        text += ':';
        text += nlohmann::json(entry->RN).dump();
    }
    text += '}';
    return text;
}

tessaro::core::resourcepools::ResourcePool<FileDesc>& VersionManifestParser::Pools() {
    // Built on first use, after the pool registry it registers with, so it is also destroyed first.
    static tessaro::core::resourcepools::ResourcePool<FileDesc> pools(
        [] { return std::make_shared<FileDesc>(); });
    return pools;
}

}  // namespace bingo

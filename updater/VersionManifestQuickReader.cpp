#include "updater/VersionManifestQuickReader.h"

#include <string>
#include <vector>

#include "core/FormatError.h"
#include "platform/engine/PlainJson.h"
#include "updater/ManifestMember.h"

namespace bingo {

std::optional<VersionManifest> VersionManifestQuickReader::TryRead(std::string_view text) {
    std::vector<VersionManifest::Entry> entries;
    try {
        engine::PlainJson json(text);
        for (auto member : json.Document().get_object()) {
            const std::string_view key = member.unescaped_key();
            const std::string_view value = member.value().get_string();
            entries.push_back(ManifestMember::Read(key, std::string(value)));
        }
        if (!json.AtEnd()) return std::nullopt;
    } catch (const simdjson::simdjson_error&) {
        return std::nullopt;
    } catch (const FormatError&) {
        // Which rule a text breaks first is the strict reader's to say.
        return std::nullopt;
    }
    return VersionManifest(std::move(entries));
}

}  // namespace bingo

#pragma once

#include <optional>
#include <string_view>

#include "updater/VersionManifest.h"

namespace bingo {

// Resource manifests read straight from the text with simdjson (`engine::PlainJson`), without nlohmann's
// slower tokenizer. It reads only texts that are one object of string members, each obeying
// `ManifestMember`, and gives none for every other text: `VersionManifestStrictReader` then reads
// that one for its verdict. What it reads, the strict reader reads alike.
class VersionManifestQuickReader {
public:
    static std::optional<VersionManifest> TryRead(std::string_view text);
};

}  // namespace bingo

#pragma once

#include <string_view>

#include "updater/VersionManifest.h"

namespace bingo {

// The reader of resource manifests that gives the verdict: member by member in document order through
// nlohmann's SAX interface, it reports the first rule a text breaks (syntax, the one top-level object,
// string values, `ManifestMember`) as a `FormatError` with that rule's text.
class VersionManifestStrictReader {
public:
    static VersionManifest Read(std::string_view text);
};

}  // namespace bingo

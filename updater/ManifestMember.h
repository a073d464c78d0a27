#pragma once

#include <string>
#include <string_view>

#include "updater/VersionManifest.h"

namespace bingo {

// One member of a resource manifest, the rules of which every reader of the format shares: the key is
// the file's name, trimmed, and the value "name#size#hash" (further "#" pieces are ignored).
class ManifestMember {
public:
    // An entry from the parser's pool, or a `FormatError` naming the member when the name is not a safe
    // relative path (`IsSafeRelativePath`), the value has fewer than three pieces or its size is not a
    // decimal number from 0 to 2^31-1.
    static VersionManifest::Entry Read(std::string_view key, std::string value);
    [[noreturn]] static void Fail(std::string_view key, std::string_view why);
};

}  // namespace bingo

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/resourcepools/ResourcePool.h"
#include "updater/FileDesc.h"
#include "updater/VersionManifest.h"

namespace bingo {

// Reader and writer of the manifest format: one JSON object whose members are the files, the key a
// file name and the value "name#size#hash". Members are read in document order, a name given twice
// stays twice.
class VersionManifestParser {
public:
    // The manifest of `manifestContent`, or a `FormatError` naming the first bad member; nothing
    // partial is returned. A member is bad when its value is not a string of at least three "#"
    // pieces, its size is not a decimal number from 0 to 2^31-1, or its name is not a safe relative
    // path (`IsSafeRelativePath`). `gen` is not used.
    static VersionManifest Parse(std::string_view manifestContent, std::string_view gen);
    // One object with one string member per entry in list order, `N` to `RN`, without white space.
    static std::string Serialize(const VersionManifest& manifest);

    // The process-wide pool of entries, created on first use; `Parse` and `FileDesc::Clone` take
    // their entries from it, and only the resource update gives entries back.
    static tessaro::core::resourcepools::ResourcePool<FileDesc>& Pools();
    static void Init() { Pools(); }
};

}  // namespace bingo

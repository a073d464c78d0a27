#pragma once

#include <cstdint>
#include <span>

#include "platform/packages/PackageManifest.h"

namespace pkg {

// The reader of package manifests that gives the verdict: the whole text through `engine::JsonText`
// (strict JSON, the depth rule), then every member checked for presence and type in a fixed order,
// the first broken rule reported as a `PackageError`; the manifest then checks its own content.
// Of a key given twice, the last counts.
class PackageManifestStrictReader {
public:
    static PackageManifest Read(std::span<const std::uint8_t> text);
};

}  // namespace pkg

#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/packages/PackageManifest.h"

namespace pkg {

// Package manifests read straight from the text with simdjson (`engine::PlainJson`), no document
// built first. It reads only texts of the plain form that `PackageManifest::ToJson` writes: every key
// known and given once, every value of its type (sizes and the format whole numbers of 64 signed bits,
// tags non-empty texts), keys in any order and blanks anywhere. It gives none for every other text,
// which `PackageManifestStrictReader` then reads for its verdict; what it reads, the strict reader
// reads alike. The manifest's own checks of its content follow either.
class PackageManifestQuickReader {
public:
    static std::optional<PackageManifest> TryRead(std::span<const std::uint8_t> text);
};

}  // namespace pkg

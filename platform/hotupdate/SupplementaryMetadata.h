#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/hotupdate/LoadMetadataResult.h"
#include "platform/hotupdate/MetadataMode.h"

namespace hotupdate {

// The record of the libraries that loaded modules are built against. Each piece of metadata is a
// small JSON document naming an assembly (the role a library plays for modules) and the shared
// object that carries it:
//   {"format": 1, "assembly": "Main.Runtime", "library": "libbingo.so"}
// A load checks the document and records it; the result says why one was not recorded.
// Main thread only.
class SupplementaryMetadata {
public:
    static constexpr int kFormat = 1;

    static LoadMetadataResult Load(std::span<const std::uint8_t> bytes, MetadataMode mode);
    // The library recorded for the assembly, or none.
    static std::optional<std::string> LibraryOf(std::string_view assembly);
    static void ResetForTesting();
};

}  // namespace hotupdate

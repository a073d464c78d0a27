#pragma once

#include <string_view>

namespace hotupdate {

// How strictly supplementary metadata must match the process: in `Consistent` mode the library it
// describes must be loaded; in `SuperSet` mode metadata may describe more than the process holds.
enum class MetadataMode { Consistent, SuperSet };

constexpr std::string_view NameOf(MetadataMode mode) {
    return mode == MetadataMode::Consistent ? "Consistent" : "SuperSet";
}

}  // namespace hotupdate

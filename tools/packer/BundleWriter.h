#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/packages/Bytes.h"

namespace bingo::tools {

// Writes the tar archive of one bundle. The same files always give the same bytes (no times, owners
// or modes of the machine that packs), so a bundle's digest changes only with its content.
class BundleWriter {
public:
    using Entry = std::pair<std::string, pkg::Bytes>;  // name in the archive, content
    static pkg::Bytes Write(const std::vector<Entry>& entries);
};

}  // namespace bingo::tools

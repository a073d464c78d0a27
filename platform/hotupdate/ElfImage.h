#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace hotupdate {

// The checks a module's bytes pass before the dynamic linker sees them. The linker maps the file's
// segments as the headers describe them, so a file that ends before a segment does faults the
// process on first touch; these headers must describe a shared library for this machine whose
// every table and segment lies inside the bytes.
class ElfImage {
public:
    // Why the bytes are not such a library, or none when they are.
    static std::optional<std::string> Check(std::span<const std::uint8_t> bytes);
};

}  // namespace hotupdate

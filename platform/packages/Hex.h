#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/packages/Bytes.h"

namespace pkg {

// Lower-case hexadecimal text of bytes: digests, keys and signatures travel this way.
class Hex {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    // None when the text has an odd length or a character that is not a hexadecimal digit.
    static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace pkg

#pragma once

#include "core/io/Encoding.h"

namespace tessaro::core::io {

// UTF-8 without a byte-order mark. An invalid byte sequence, in either direction, is a
// std::invalid_argument naming its offset, never a silent replacement character.
class Utf8Encoding final : public Encoding {
public:
    std::vector<std::uint8_t> GetBytes(std::string_view text) const override;
    std::string GetString(std::span<const std::uint8_t> bytes) const override;
};

}  // namespace tessaro::core::io

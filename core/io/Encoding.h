#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro::core::io {

// Turns text into bytes and back. Text in this program is UTF-8 held in std::string.
class Encoding {
public:
    virtual ~Encoding() = default;

    virtual std::vector<std::uint8_t> GetBytes(std::string_view text) const = 0;
    virtual std::string GetString(std::span<const std::uint8_t> bytes) const = 0;
};

}  // namespace tessaro::core::io

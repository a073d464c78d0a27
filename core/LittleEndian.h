#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace bingo {

// Fixed-size integers in little-endian byte order, whatever the machine's own order.
// The span must hold at least sizeof(T) bytes.
template <class T>
constexpr T LoadLittleEndian(std::span<const std::uint8_t> bytes) {
    using Unsigned = std::make_unsigned_t<T>;
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<Unsigned>(bytes[i]) << (8 * i);
    return static_cast<T>(value);
}

template <class T>
constexpr void StoreLittleEndian(T value, std::span<std::uint8_t> bytes) {
    using Unsigned = std::make_unsigned_t<T>;
    const auto bits = static_cast<Unsigned>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

}  // namespace bingo

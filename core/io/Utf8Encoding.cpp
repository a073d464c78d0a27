/*
 * Converts between text and bytes by checking that the input is well-formed UTF-8 and then copying
 * it unchanged, as both sides hold the same bytes. Both directions share one check, which walks
 * the input sequence by sequence and throws at the first bad offset.
 */
#include "core/io/Utf8Encoding.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace tessaro::core::io {
namespace {

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence at the start of `bytes` (Unicode table 3-7), or 0.
std::size_t SequenceLength(std::span<const std::uint8_t> bytes) {
    // Reads the first byte unchecked, so `bytes` must not be empty; FindInvalidSequence keeps its
    // offset below the size.
    const std::uint8_t lead = bytes[0];
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;  // the allowed range of the second byte
    // C0 and C1 could only start overlong forms, so two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first: a sequence cut off at the end, such as E2 82 with length 3 but
    // size 2, returns 0 before a byte past the end is read.
    if (bytes.size() < length || bytes[1] < low || bytes[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(bytes[i])) return 0;
    }
    return length;
}

std::optional<std::size_t> FindInvalidSequence(std::span<const std::uint8_t> bytes) {
    for (std::size_t offset = 0; offset < bytes.size();) {
        const std::size_t length = SequenceLength(bytes.subspan(offset));
        if (length == 0) return offset;
        offset += length;
    }
    return std::nullopt;
}

void RequireValid(std::span<const std::uint8_t> bytes) {
    if (const auto offset = FindInvalidSequence(bytes)) {
        throw std::invalid_argument("Invalid UTF-8 byte sequence at offset " + std::to_string(*offset) + ".");
    }
}

}  // namespace

std::vector<std::uint8_t> Utf8Encoding::GetBytes(std::string_view text) const {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    RequireValid(bytes);
    return bytes;
}

std::string Utf8Encoding::GetString(std::span<const std::uint8_t> bytes) const {
    RequireValid(bytes);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace tessaro::core::io

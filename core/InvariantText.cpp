#include "core/InvariantText.h"

#include <algorithm>
#include <array>

namespace bingo {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The white space of the Unicode White_Space property beyond ASCII, as UTF-8.
constexpr std::array<std::string_view, 19> kUnicodeSpaces = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Every one of them starts with a lead byte and ends with a continuation byte, so a text with ASCII
// at that end has none there.
bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Length of the white space that starts (front) or ends (back) the text, 0 when none.
std::size_t SpaceAtFront(std::string_view text) {
    if (text.empty()) return 0;
    if (IsAscii(text.front())) return IsAsciiSpace(text.front()) ? 1 : 0;
    for (const std::string_view space : kUnicodeSpaces) {
        if (text.starts_with(space)) return space.size();
    }
    return 0;
}

std::size_t SpaceAtBack(std::string_view text) {
    if (text.empty()) return 0;
    if (IsAscii(text.back())) return IsAsciiSpace(text.back()) ? 1 : 0;
    for (const std::string_view space : kUnicodeSpaces) {
        if (text.ends_with(space)) return space.size();
    }
    return 0;
}

}  // namespace

std::string InvariantText::ToLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

bool InvariantText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The four-iterator form makes texts of different length unequal instead of reading past the
    // shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// The result is a view into the caller's text and lives no longer than that text.
std::string_view InvariantText::Trim(std::string_view text) {
    while (const std::size_t n = SpaceAtFront(text)) text.remove_prefix(n);
    while (const std::size_t n = SpaceAtBack(text)) text.remove_suffix(n);
    return text;
}

}  // namespace bingo

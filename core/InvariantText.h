#pragma once

#include <string>
#include <string_view>

namespace bingo {

// Text helpers whose result never depends on the device's language: file names and URL parts must
// come out the same under every locale (no dotted or dotless i).
class InvariantText {
public:
    // Only 'A' to 'Z' change.
    static std::string ToLower(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // Without the leading and trailing white space (ASCII and the other Unicode spaces, in UTF-8).
    static std::string_view Trim(std::string_view text);
    static bool IsNullOrWhiteSpace(std::string_view text) { return Trim(text).empty(); }
};

}  // namespace bingo

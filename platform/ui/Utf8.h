#pragma once

#include <string>
#include <string_view>

namespace engine::ui {

// UTF-8 to code points and back. A malformed sequence becomes U+FFFD, one per bad byte.
class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t character);
};

}  // namespace engine::ui

#pragma once

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace bingo {

// Numbers read from text as the game's tools write them: blanks around, an optional sign, the
// digits and nothing else, within the type's range, and finite.
class NumberText {
public:
    // Throws std::invalid_argument for text that is no such number, std::out_of_range beyond the range.
    template <class Number>
    static Number Read(std::string_view text) {
        const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
        while (!text.empty() && isSpace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        std::string_view digits = text;
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        Number number{};
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error == std::errc::result_out_of_range) {
            throw std::out_of_range("Value was either too large or too small: '" + std::string(text) + "'");
        }
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            throw std::invalid_argument("Input string was not in a correct format: '" + std::string(text) +
                                        "'");
        }
        // "nan" and "inf" read, but nobody means them, and they poison every sum they reach.
        if constexpr (std::is_floating_point_v<Number>) {
            if (!std::isfinite(number))
                throw std::invalid_argument("Input string was not a finite number: '" + std::string(text) +
                                            "'");
        }
        return number;
    }
};

}  // namespace bingo

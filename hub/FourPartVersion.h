#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace bingo {

// An app or resource version of the server-configuration document: two to four non-negative decimal
// integers joined by points (major, minor, build, revision). Versions compare part by part from the
// left, and a part the text does not have ranks below every present part: 1.2 < 1.2.0 < 1.2.0.0.
class FourPartVersion {
public:
    // Digits only in each part, each within 32 bits; anything else throws `FormatError`.
    static FourPartVersion Parse(std::string_view text);

    std::string ToString() const;

    friend auto operator<=>(const FourPartVersion&, const FourPartVersion&) = default;
    friend bool operator==(const FourPartVersion&, const FourPartVersion&) = default;

private:
    static constexpr std::int64_t kAbsent = -1;  // below every present part

    std::array<std::int64_t, 4> parts_{kAbsent, kAbsent, kAbsent, kAbsent};
};

}  // namespace bingo

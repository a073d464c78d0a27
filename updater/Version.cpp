/*
 * Splits version text into three digit strings, keeps them as text and turns them into numbers
 * only on demand. An empty part passes the split but throws later, when it is read as a number.
 * Comparison and the patch increment go through the numeric readers, while printing and cloning
 * use the stored text, so leading zeros survive there.
 */
#include "updater/Version.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string>

#include "core/FormatError.h"
#include "updater/InvalidOperationForVersionException.h"
#include "updater/InvalidVersionNumGetOperationException.h"
#include "updater/InvalidVersionStringException.h"

namespace bingo {

namespace {

constexpr std::size_t kMaxDigitsPerPart = 4;
constexpr std::int64_t kLargestPart = 9999;

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The split at "." with empty pieces kept, when the text is exactly three pieces of 0 to 4 ASCII
// digits. Given exactly two dots, this is what the pattern admits: its two "any character" positions
// must then be the dots.
std::optional<std::array<std::string, 3>> SplitThreeParts(std::string_view text) {
    std::array<std::string, 3> parts;
    std::size_t index = 0;
    for (const char c : text) {
        if (c == '.') {
            // A third dot would open a fourth part. "1.2.3" leaves the index at 2, while "1.2"
            // leaves it at 1 and is refused after the loop.
            if (++index == parts.size()) return std::nullopt;
            continue;
        }
        // The length is tested before appending, so the fifth digit of "12345.0.0" is refused.
        if (!IsAsciiDigit(c) || parts[index].size() == kMaxDigitsPerPart) return std::nullopt;
        parts[index] += c;
    }
    if (index != parts.size() - 1) return std::nullopt;
    return parts;
}

// An absent part counts as 0, but a present, empty one throws. Patch is a public string, so the
// text may not have come through the split: "3a" stops before the end, and a number beyond 32 bits
// sets the error.
std::int32_t ParsePart(const std::optional<std::string>& part) {
    if (!part.has_value()) return 0;
    std::int32_t value = 0;
    const char* begin = part->data();
    const char* end = begin + part->size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (part->empty() || error != std::errc() || stop != end) throw FormatError();
    return value;
}

template <class Number>
int CompareNumbers(Number mine, Number theirs) {
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

}  // namespace

Version::Version() = default;

Version::Version(std::string_view versionStr) { Prase(versionStr); }

void Version::Prase(std::string_view versionStr) {
    if (versionStr.empty()) throw InvalidVersionStringException();
    auto parts = SplitThreeParts(versionStr);
    if (!parts) throw InvalidVersionStringException(versionStr);
    // Reached only once the whole text has split, so a throw cannot leave the parts of two
    // versions mixed.
    major_ = std::move((*parts)[0]);
    minor_ = std::move((*parts)[1]);
    Patch = std::move((*parts)[2]);
    isValid_ = true;
}

std::int32_t Version::MajorNum() const {
    if (!isValid_) throw InvalidVersionNumGetOperationException("Major");
    return ParsePart(major_);
}

std::int32_t Version::MinorNum() const {
    if (!isValid_) throw InvalidVersionNumGetOperationException("Minor");
    return ParsePart(minor_);
}

std::int32_t Version::PatchNum() const {
    if (!isValid_) throw InvalidVersionNumGetOperationException("Patch");
    return ParsePart(Patch);
}

// A lower part is read only while the higher ones are equal. For 1.10.0 against 1.9.9 the majors
// tie, 10 beats 9, and the patches are never parsed, so an empty patch would not throw there.
Version::VersionCompareResult Version::CompareTo(const Version& other) const {
    if (const int major = CompareNumbers(MajorNum(), other.MajorNum()); major != 0) {
        return major > 0 ? VersionCompareResult::HigherForMajor : VersionCompareResult::LowerForMajor;
    }
    if (const int minor = CompareNumbers(MinorNum(), other.MinorNum()); minor != 0) {
        return minor > 0 ? VersionCompareResult::HigherForMinor : VersionCompareResult::LowerForMinor;
    }
    if (const int patch = CompareNumbers(PatchNum(), other.PatchNum()); patch != 0) {
        return patch > 0 ? VersionCompareResult::HigherForPatch : VersionCompareResult::LowerForPatch;
    }
    return VersionCompareResult::Equal;
}

std::string Version::GetVersionString() const {
    RequireValid("GetVersionString");
    return major_.value_or("") + "." + minor_.value_or("") + "." + Patch;
}

void Version::IncrementOneForPatch() {
    RequireValid("IncrementOneForPatch");
    // Widened before adding, because the public Patch may hold 2147483647, where a 32-bit sum
    // would overflow.
    const std::int64_t next = static_cast<std::int64_t>(PatchNum()) + 1;
    // A fifth digit would make a version that no reader accepts.
    if (next > kLargestPart) {
        throw std::out_of_range("Version: the patch of " + GetVersionString() + " cannot grow past " +
                                std::to_string(kLargestPart));
    }
    // Written without padding, so "0009" becomes "10".
    Patch = std::to_string(next);
}

Version Version::Clone() const {
    RequireValid("Clone");
    Version copy;
    copy.major_ = major_;
    copy.minor_ = minor_;
    copy.Patch = Patch;
    return copy;
}

std::string Version::ToString() const {
    if (!isValid_) return "Invalid Version!";
    return "Version : " + major_.value_or("") + "." + minor_.value_or("") + "." + Patch;
}

void Version::RequireValid(std::string_view operation) const {
    if (!isValid_) throw InvalidOperationForVersionException(operation);
}

std::ostream& operator<<(std::ostream& out, const Version& version) { return out << version.ToString(); }

}  // namespace bingo

#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace bingo {

// A three-part version "major.minor.patch", each part 0 to 4 decimal digits. Parts compare by their
// numeric values, so 1.10.0 is higher than 1.9.9 and 01.2.3 equals 1.2.3.
class Version {
public:
    // This version relative to the other. Callers test "newer" with a result above `Equal`.
    enum class VersionCompareResult : std::int32_t {
        UnKnow = -1,
        LowerForMajor = 0,
        LowerForMinor = 1,
        LowerForPatch = 2,
        Equal = 3,
        HigherForPatch = 4,
        HigherForMinor = 5,
        HigherForMajor = 6,
    };

    // The point matches any character; the split into exactly three parts is what makes it a dot.
    static constexpr std::string_view PATTERN = "^([0-9]{0,4}.){2}[0-9]{0,4}$";

    // Valid, with no major and minor part (they print empty and read 0) and patch "1".
    Version();
    // Throws as `Prase` does.
    explicit Version(std::string_view versionStr);

    // Takes the three parts of `versionStr`. A missing or empty text throws
    // `InvalidVersionStringException()`, any other text that is not three parts of 0 to 4 digits
    // throws `InvalidVersionStringException(versionStr)`; either way the version is unchanged.
    void Prase(std::string_view versionStr);

    const std::optional<std::string>& Major() const { return major_; }
    const std::optional<std::string>& Minor() const { return minor_; }

    // The part as a number: a missing part reads 0, an empty one is a `FormatError`, and an invalid
    // version throws `InvalidVersionNumGetOperationException`.
    std::int32_t MajorNum() const;
    std::int32_t MinorNum() const;
    std::int32_t PatchNum() const;

    // The first differing part decides; `UnKnow` is never produced.
    VersionCompareResult CompareTo(const Version& other) const;
    std::string GetVersionString() const;
    // Throws std::out_of_range, changing nothing, when the patch is already 9999.
    void IncrementOneForPatch();
    Version Clone() const;
    // "Version : 1.2.3", or "Invalid Version!".
    std::string ToString() const;

    std::string Patch = "1";

private:
    void RequireValid(std::string_view operation) const;

    std::optional<std::string> major_;
    std::optional<std::string> minor_;
    bool isValid_ = true;
};

std::ostream& operator<<(std::ostream& out, const Version& version);

}  // namespace bingo

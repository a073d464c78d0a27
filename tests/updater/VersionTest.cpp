/*
 * Pins down how a version text is parsed, printed, compared and incremented. The parts are kept as
 * text, so leading zeros and empty parts survive printing, and they become numbers only when a
 * number is asked for, compared or incremented. A text can therefore parse well and still fail
 * later: bad syntax throws InvalidVersionStringException, while an empty part used as a number
 * throws FormatError. A default version is a special case whose first two parts are absent rather
 * than empty.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/FormatError.h"
#include "updater/InvalidVersionStringException.h"
#include "updater/Version.h"

namespace bingo {
namespace {

using Result = Version::VersionCompareResult;

// Two dots are required, but a part may have no digits at all.
TEST(VersionTest, ParsesThreePartsOfUpToFourDigits) {
    struct Case {
        const char* text;
        const char* major;
        const char* minor;
        const char* patch;
    };
    const Case cases[] = {
        {"1.2.3", "1", "2", "3"}, {"0001.0.9999", "0001", "0", "9999"}, {"1..3", "1", "", "3"},
        {"..", "", "", ""},       {"10.20.", "10", "20", ""},
    };
    for (const Case& c : cases) {
        const Version version(c.text);
        // value() throws on an absent part, so this also shows that an empty part is present as
        // "".
        EXPECT_EQ(version.Major().value(), c.major) << c.text;
        EXPECT_EQ(version.Minor().value(), c.minor) << c.text;
        EXPECT_EQ(version.Patch, c.patch) << c.text;
        EXPECT_EQ(version.GetVersionString(), c.text);
        EXPECT_EQ(version.ToString(), std::string("Version : ") + c.text);
    }
}

// The whole text has to match: nothing is trimmed, signs are refused, and so is a final line
// break.
TEST(VersionTest, RejectsTextsThatAreNotThreeDigitParts) {
    const char* rejected[] = {"1.2",
                              "12",
                              "1.2.3.4",
                              "12345.1.1",
                              "1.2.34567",
                              "1.2.a",
                              "1-2-3",
                              "1.2.3 ",
                              " 1.2.3",
                              "-1.2.3",
                              "+1.2.3",
                              "1.2.3\n",
                              ("1\xEF\xBC\x8E"  // a full-width dot; the split ends the escape
                               "2.3")};
    for (const char* text : rejected) {
        try {
            Version version(text);
            // Records the failure and goes on, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted " << text;
        } catch (const InvalidVersionStringException& error) {
            EXPECT_EQ(std::string(error.what()), std::string("Invalid version number : ") + text + " !");
        }
    }
}

TEST(VersionTest, EmptyTextHasItsOwnMessage) {
    try {
        Version version("");
        FAIL() << "accepted the empty text";
    } catch (const InvalidVersionStringException& error) {
        EXPECT_STREQ(error.what(), "Invalid version null number !");
    }
}

// "9.9" lacks its third part. The parts already held must not be touched before the new text is
// known to be valid.
TEST(VersionTest, AFailedParseLeavesTheVersionAsItWas) {
    Version version("1.2.3");
    EXPECT_THROW(version.Prase("9.9"), InvalidVersionStringException);
    EXPECT_EQ(version.GetVersionString(), "1.2.3");
}

TEST(VersionTest, NumbersOfParts) {
    const Version version("0012.0.7");
    EXPECT_EQ(version.MajorNum(), 12);
    EXPECT_EQ(version.MinorNum(), 0);
    EXPECT_EQ(version.PatchNum(), 7);

    // Only the empty part fails; its neighbours can still be read as numbers.
    const Version gap("1..3");
    EXPECT_EQ(gap.MajorNum(), 1);
    EXPECT_THROW(gap.MinorNum(), FormatError);
    EXPECT_EQ(gap.PatchNum(), 3);
}

// Absent parts count as 0 but print as nothing, giving "..1". Parsing that text back gives empty
// parts instead, which are not read as 0.
TEST(VersionTest, DefaultVersionHasOnlyAPatch) {
    Version version;
    EXPECT_FALSE(version.Major().has_value());
    EXPECT_FALSE(version.Minor().has_value());
    EXPECT_EQ(version.MajorNum(), 0);
    EXPECT_EQ(version.MinorNum(), 0);
    EXPECT_EQ(version.PatchNum(), 1);
    EXPECT_EQ(version.GetVersionString(), "..1");
    EXPECT_EQ(version.ToString(), "Version : ..1");
    EXPECT_EQ(version.CompareTo(Version("0.0.1")), Result::Equal);
}

// The first differing part decides, and it is compared as a number: as text, "10" would sort
// before "9" and 1.10.0 would fall below 1.9.9.
TEST(VersionTest, ComparesNumerically) {
    struct Case {
        const char* mine;
        const char* theirs;
        Result expected;
    };
    const Case cases[] = {
        {"1.2.3", "1.2.3", Result::Equal},          {"01.2.3", "1.2.3", Result::Equal},
        {"1.2.0003", "1.2.3", Result::Equal},       {"2.0.0", "1.9.9", Result::HigherForMajor},
        {"1.9.9", "2.0.0", Result::LowerForMajor},  {"1.10.0", "1.9.9", Result::HigherForMinor},
        {"1.9.9", "1.10.0", Result::LowerForMinor}, {"1.2.10", "1.2.9", Result::HigherForPatch},
        {"1.2.9", "1.2.10", Result::LowerForPatch}, {"9999.0.0", "1.9999.9999", Result::HigherForMajor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Version(c.mine).CompareTo(Version(c.theirs)), c.expected) << c.mine << " vs " << c.theirs;
    }
    // Callers may use < and > against Equal, so the order of the enum values matters.
    EXPECT_GT(Version("1.2.4").CompareTo(Version("1.2.3")), Result::Equal);
    EXPECT_LT(Version("1.2.2").CompareTo(Version("1.2.3")), Result::Equal);
}

// An empty part throws on either side. The parts before it are equal here, so the comparison does
// reach it.
TEST(VersionTest, ComparingAnEmptyPartIsAFormatError) {
    EXPECT_THROW(Version("1..3").CompareTo(Version("1.2.3")), FormatError);
    EXPECT_THROW(Version("1.2.3").CompareTo(Version("1.2.")), FormatError);
}

TEST(VersionTest, IncrementCloneAndPatchField) {
    // The patch goes through a number, so "0009" becomes "10" and loses its padding.
    Version version("1.2.0009");
    version.IncrementOneForPatch();
    EXPECT_EQ(version.GetVersionString(), "1.2.10");

    Version copy = version.Clone();
    copy.Patch = "77";
    EXPECT_EQ(copy.GetVersionString(), "1.2.77");
    EXPECT_EQ(version.GetVersionString(), "1.2.10");

    Version gap("1.2.");
    EXPECT_THROW(gap.IncrementOneForPatch(), FormatError);
    EXPECT_EQ(gap.Patch, "");

    // 9999 + 1 would need five digits, which the parser rejects, so the increment throws and
    // leaves the patch alone.
    Version last("1.2.9999");
    EXPECT_THROW(last.IncrementOneForPatch(), std::out_of_range);
    EXPECT_EQ(last.GetVersionString(), "1.2.9999");
    // 9998 is the last patch that can be incremented, and the result still parses.
    Version below("1.2.9998");
    below.IncrementOneForPatch();
    EXPECT_EQ(Version(below.GetVersionString()).PatchNum(), 9999);
}

}  // namespace
}  // namespace bingo

/*
 * Checks the version record that describes an app build, the static manager that holds the records
 * in force, and the local clock helper. Records go from JSON text or bytes to a struct and back,
 * and input that does not fit is refused by an exception. The manager's state is static, so its
 * tests run in a fixture that resets it, while the time zone test restores the environment
 * variable it changes.
 */
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/FormatError.h"
#include "tests/support/Bytes.h"
#include "tests/updater/SampleAppInfo.h"
#include "updater/AppInfoManifest.h"
#include "updater/AppVersionManager.h"
#include "updater/InvalidVersionStringException.h"
#include "updater/TimeUtility.h"

namespace bingo {
namespace {

using testing::Bytes;
using testing::SampleAppInfo;

// Resets before and after a test, so neither leftovers from elsewhere nor this test's own values
// reach the next one.
class AppVersionManagerTest : public ::testing::Test {
protected:
    void SetUp() override { AppVersionManager::ResetForTesting(); }
    void TearDown() override { AppVersionManager::ResetForTesting(); }
};

TEST(AppInfoManifestTest, FileFormIsIndentedJsonInFieldOrder) {
    EXPECT_EQ(SampleAppInfo().ToJson(),
              "{\n"
              "    \"version\": \"1.2.3\",\n"
              "    \"dataResVersion\": \"40\",\n"
              "    \"vessaDataResVersion\": \"7\",\n"
              "    \"TargetPlatform\": \"Android\"\n"
              "}");
    EXPECT_EQ(AppInfoManifest::FromJson(SampleAppInfo().ToJson()), SampleAppInfo());
}

TEST(AppInfoManifestTest, MissingMembersKeepTheirDefaults) {
    // A member the record does not know is skipped whatever its type, here an array, and a missing
    // one stays empty.
    const AppInfoManifest record =
        AppInfoManifest::FromJson(R"({"version":"1.0.0","vessaDataResVersion":"3","unknown":[1,2]})");
    EXPECT_EQ(record.version, "1.0.0");
    EXPECT_EQ(record.dataResVersion, "");
    EXPECT_EQ(record.vessaDataResVersion, "3");
    EXPECT_EQ(record.TargetPlatform, "");
    EXPECT_EQ(AppInfoManifest::FromJson("{}"), AppInfoManifest());
}

TEST(AppInfoManifestTest, MalformedRecordsAreFormatErrors) {
    // Being absent is allowed, but being present with the wrong type is not: null and 1 are both
    // refused for version. Text after the closing brace is refused too.
    for (const char* bad : {"", "{", "[]", "\"1.0.0\"", R"({"version":1})", R"({"version":null})",
                            R"({"version":"1.0.0"} trailing)"}) {
        EXPECT_THROW(AppInfoManifest::FromJson(bad), FormatError) << bad;
    }
}

TEST(AppInfoManifestTest, ReplaceVersionPatchKeepsMajorAndMinor) {
    AppInfoManifest record = SampleAppInfo();
    // The patch is inserted as text, so its leading zeros survive instead of turning into 42.
    record.ReplaceVersionPatch("0042");
    EXPECT_EQ(record.version, "1.2.0042");
    // An empty version has no major and minor part to keep.
    record.version = "";
    EXPECT_THROW(record.ReplaceVersionPatch("1"), InvalidVersionStringException);
}

// The patch comes from the server's answer; a record whose version no longer reads as one would fail
// every later start.
TEST(AppInfoManifestTest, ReplaceVersionPatchRefusesAPatchThatBreaksTheVersion) {
    // Four digits passed above, five are refused here, and so are a letter, a sign, a further dot
    // and a leading space.
    for (const char* patch : {"12345", "7a", "-1", "1.5", " 7"}) {
        AppInfoManifest record = SampleAppInfo();
        EXPECT_THROW(record.ReplaceVersionPatch(patch), InvalidVersionStringException) << patch;
        // A refused patch must leave the record as it was, so the check has to come before the
        // assignment.
        EXPECT_EQ(record.version, "1.2.3") << patch;
    }
}

TEST_F(AppVersionManagerTest, ParseAppInfoFromTextAndStrictUtf8Bytes) {
    EXPECT_EQ(AppVersionManager::ParseAppInfo(std::string_view(SampleAppInfo().ToJson())), SampleAppInfo());
    EXPECT_EQ(AppVersionManager::ParseAppInfo(Bytes(SampleAppInfo().ToJson())), SampleAppInfo());
    EXPECT_EQ(AppVersionManager::ParseAppInfo(Bytes(R"({"TargetPlatform":"安卓"})")).TargetPlatform, "安卓");
    // The bytes C0 AF are an overlong encoding of a slash, which strict UTF-8 forbids. A lenient
    // decoder would let them through as a character.
    EXPECT_THROW(AppVersionManager::ParseAppInfo(Bytes("{\"version\":\"1.0.\xC0\xAF\"}")),
                 std::invalid_argument);
}

// Before a record is set, the description is empty and the record pointer is null, so callers must
// check the pointer.
TEST_F(AppVersionManagerTest, VersionDescriptionOfTheRecordInForce) {
    EXPECT_EQ(AppVersionManager::GetAppVersionDesc(), "");
    EXPECT_EQ(AppVersionManager::AppInfo(), nullptr);
}

TEST_F(AppVersionManagerTest, SettersKeepTheRunsFacts) {
    AppVersionManager::MakeCurrentServerUrl("https://lobby");
    AppVersionManager::SetChannel("kp-online");
    AppVersionManager::SetTargetVersion(SampleAppInfo());
    EXPECT_EQ(AppVersionManager::ServerUrl(), "https://lobby");
    EXPECT_EQ(AppVersionManager::Channel(), "kp-online");
    ASSERT_NE(AppVersionManager::TargetAppInfo(), nullptr);
    EXPECT_EQ(AppVersionManager::TargetAppInfo()->version, "1.2.3");
    // None of the setters above touches this one, so it stays null.
    EXPECT_EQ(AppVersionManager::VTConfig(), nullptr);
    // Passing no value clears the target, and the getter returns null again.
    AppVersionManager::SetTargetVersion(std::nullopt);
    EXPECT_EQ(AppVersionManager::TargetAppInfo(), nullptr);
}

// Runs the body with the C library's time zone set to a POSIX zone text, then restores it.
template <class Body>
void WithTimeZone(const char* zone, Body body) {
    const char* previous = std::getenv("TZ");
    // The value is copied because the pointer from getenv may become invalid once setenv changes
    // the variable. The optional keeps "not set" apart from "set to an empty text", so the restore
    // can unset the variable again.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("TZ", zone, 1);
    // The C library takes over a changed TZ for certain only after tzset, which is why it is
    // called again after restoring.
    tzset();
    body();
    if (saved) {
        setenv("TZ", saved->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(TimeUtilityTest, CurrentTimeSecondsFollowTheLocalZone) {
    using namespace std::chrono;
    // The 900 milliseconds check that fractions are cut off, not rounded up: the instant counts as
    // 1704164645 seconds in UTC.
    const system_clock::time_point instant = sys_days(2024y / January / 2) + 3h + 4min + 5s + 900ms;
    const std::int64_t utcSeconds = duration_cast<seconds>(instant.time_since_epoch()).count();
    WithTimeZone("UTC0", [&] { EXPECT_EQ(TimeUtility::GetCurrentTimeSeconds(instant), utcSeconds); });
    // POSIX zone texts give the hours to add to local time to reach UTC, so the sign looks
    // reversed. EAT-3 is three hours ahead of UTC and gives 1704164645 + 10800 = 1704175445, while
    // PST8 is eight hours behind and gives 1704135845.
    WithTimeZone("EAT-3",
                 [&] { EXPECT_EQ(TimeUtility::GetCurrentTimeSeconds(instant), utcSeconds + 3 * 3600); });
    WithTimeZone("PST8",
                 [&] { EXPECT_EQ(TimeUtility::GetCurrentTimeSeconds(instant), utcSeconds - 8 * 3600); });
}

}  // namespace
}  // namespace bingo

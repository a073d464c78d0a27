/*
 * Feeds argument lists to the shell's option parser and checks the resulting values, the defaults
 * and the refusals, which are thrown as `std::invalid_argument`. The usage text is checked along
 * with them, so an option tested here cannot vanish from the help unnoticed.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ShellOptions.h"

namespace bingo::app {
namespace {

using Sdk = android::SimulatedVessaSdk;
using Failing = std::set<Sdk::Operation>;

// A mode is "success", "failure" for every operation the SDK lists, or a comma-separated list of
// operation names.
TEST(ShellOptionsTest, SdkModeChoosesWhichOperationsFail) {
    const std::vector<std::pair<std::string, Failing>> cases{
        {"success", {}},
        {"failure", Failing(Sdk::kOperations.begin(), Sdk::kOperations.end())},
        {"install", {Sdk::Operation::Install}},
        {"login,bindOrLogin", {Sdk::Operation::Login, Sdk::Operation::BindOrLogin}},
    };
    for (const auto& [mode, failing] : cases) {
        EXPECT_EQ(ParseShellOptions({"--sdk-mode", mode}).sdkFailing, failing) << mode;
    }
    EXPECT_TRUE(ParseShellOptions({}).sdkFailing.empty());
    // Names are matched with their case, an empty piece after a comma is refused, and one unknown
    // name spoils the whole list.
    for (const char* bad : {"", "Install", "login,", "login,nothing"}) {
        EXPECT_THROW(ParseShellOptions({"--sdk-mode", bad}), std::invalid_argument) << bad;
    }
    // Here the value is missing altogether, which is a different case from the empty value above.
    EXPECT_THROW(ParseShellOptions({"--sdk-mode"}), std::invalid_argument);
    EXPECT_NE(ShellUsage().find("--sdk-mode"), std::string::npos);
}

TEST(ShellOptionsTest, TheServerFaultsAndModes) {
    const ShellOptions defaults = ParseShellOptions({});
    EXPECT_FALSE(defaults.server);
    EXPECT_TRUE(defaults.faultPlan.empty());
    EXPECT_FALSE(defaults.interactive);
    EXPECT_FALSE(defaults.dev);

    // The trailing slash is removed, so that a path can be appended to the stored address.
    EXPECT_EQ(ParseShellOptions({"--server", "http://127.0.0.1:8080/"}).server, "http://127.0.0.1:8080");
    EXPECT_EQ(ParseShellOptions({"--server", "https://content.example"}).server, "https://content.example");
    // In order: nothing, no scheme, a scheme other than http or https, no host, a path after the
    // host, and user information before it.
    for (const char* bad :
         {"", "127.0.0.1:8080", "ftp://host", "http://", "http://host/path", "http://u@host"}) {
        EXPECT_THROW(ParseShellOptions({"--server", bad}), std::invalid_argument) << bad;
    }
    const ShellOptions faulty =
        ParseShellOptions({"--fault", "download,maintenance", "--interactive", "--dev"});
    EXPECT_EQ(faulty.faultPlan, "download,maintenance");
    EXPECT_TRUE(faulty.interactive);
    EXPECT_TRUE(faulty.dev);
    // Faults are planned on the embedded server only.
    EXPECT_THROW(ParseShellOptions({"--server", "http://host", "--fault", "document"}),
                 std::invalid_argument);
    EXPECT_THROW(ParseShellOptions({"--fault", ""}), std::invalid_argument);
    for (const char* flag : {"--server", "--fault", "--interactive", "--dev"}) {
        EXPECT_NE(ShellUsage().find(flag), std::string::npos) << flag;
    }
}

// Without the option the value stays unset, which differs from an empty name.
TEST(ShellOptionsTest, TheSystemLanguageIsALanguageName) {
    EXPECT_FALSE(ParseShellOptions({}).systemLanguage);
    EXPECT_EQ(ParseShellOptions({"--system-language", "French"}).systemLanguage, "French");
    EXPECT_EQ(ParseShellOptions({"--system-language", "ChineseSimplified"}).systemLanguage,
              "ChineseSimplified");
    // An empty value, a hyphen, a trailing blank and a digit are each refused, so a language code
    // does not pass for a name.
    for (const char* bad : {"", "fr-FR", "French ", "Fr3nch"}) {
        EXPECT_THROW(ParseShellOptions({"--system-language", bad}), std::invalid_argument) << bad;
    }
    EXPECT_THROW(ParseShellOptions({"--system-language"}), std::invalid_argument);
    EXPECT_NE(ShellUsage().find("--system-language NAME"), std::string::npos);
}

}  // namespace
}  // namespace bingo::app

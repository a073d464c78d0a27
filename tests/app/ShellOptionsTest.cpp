#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ShellOptions.h"

namespace bingo::app {
namespace {

using Sdk = android::SimulatedVessaSdk;
using Failing = std::set<Sdk::Operation>;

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
    for (const char* bad : {"", "Install", "login,", "login,nothing"}) {
        EXPECT_THROW(ParseShellOptions({"--sdk-mode", bad}), std::invalid_argument) << bad;
    }
    EXPECT_THROW(ParseShellOptions({"--sdk-mode"}), std::invalid_argument);
    EXPECT_NE(ShellUsage().find("--sdk-mode"), std::string::npos);
}

}  // namespace
}  // namespace bingo::app

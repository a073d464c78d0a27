/*
 * Checks the process-wide hint store: LOWER_LUA_NAME can be switched on and off, while a value
 * outside AppUpdaterBool throws and leaves the flag alone. The cases share one instance, so the
 * fixture resets it before and after each of them.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "updater/AppUpdaterHints.h"

namespace bingo {
namespace {

class AppUpdaterHintsTest : public ::testing::Test {
protected:
    void SetUp() override { AppUpdaterHints::ResetForTesting(); }
    void TearDown() override { AppUpdaterHints::ResetForTesting(); }
};

TEST_F(AppUpdaterHintsTest, LowerLuaNameTakesZeroOrOne) {
    AppUpdaterHints& hints = AppUpdaterHints::Instance();
    EXPECT_FALSE(hints.LowerLuaName);
    hints.SetHintValue(AppUpdaterHintName::LOWER_LUA_NAME, AppUpdaterBool::TRUE);
    EXPECT_TRUE(AppUpdaterHints::Instance().LowerLuaName);
    hints.SetHintValue(AppUpdaterHintName::LOWER_LUA_NAME, AppUpdaterBool::FALSE);
    EXPECT_FALSE(hints.LowerLuaName);
}

TEST_F(AppUpdaterHintsTest, OtherValuesAreRefusedAndChangeNothing) {
    AppUpdaterHints& hints = AppUpdaterHints::Instance();
    hints.SetHintValue(AppUpdaterHintName::LOWER_LUA_NAME, AppUpdaterBool::TRUE);
    try {
        hints.SetHintValue(AppUpdaterHintName::LOWER_LUA_NAME, static_cast<AppUpdaterBool>(2));
        FAIL() << "value 2 accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "hintName : LOWER_LUA_NAME  , hitVal : 2 .");
    }
    // The flag was set to true beforehand, so a refused call that still wrote something could be
    // noticed.
    EXPECT_TRUE(hints.LowerLuaName);

    // An unknown hint name is ignored whatever the value, so even 9 raises no error here.
    hints.SetHintValue(static_cast<AppUpdaterHintName>(5), AppUpdaterBool::FALSE);
    hints.SetHintValue(static_cast<AppUpdaterHintName>(5), static_cast<AppUpdaterBool>(9));
    EXPECT_TRUE(hints.LowerLuaName);
}

}  // namespace
}  // namespace bingo

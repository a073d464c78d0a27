/*
 * Starts and ends named watches and checks, through the fixture's console count, which of them are
 * reported: a name begun twice as an error, a watch over its limit as a warning.
 */
#include <gtest/gtest.h>

#include "core/ProfilerUtility.h"
#include "tests/support/EngineFixture.h"

namespace bingo {
namespace {

class ProfilerUtilityTest : public testing::EngineFixture {
protected:
    ProfilerUtilityTest() { ProfilerUtility::ResetForTesting(); }
    ~ProfilerUtilityTest() override { ProfilerUtility::ResetForTesting(); }
};

TEST_F(ProfilerUtilityTest, AWatchStartedTwiceIsReportedAndRestarted) {
    ProfilerUtility::BeginWatch("load", 1000);
    ProfilerUtility::BeginWatch("load", 1000);
    EXPECT_EQ(CountConsole(engine::LogType::Error, "Last watch is not end: load"), 1);
    // The second begin replaced the first, so one end is enough and the next finds nothing.
    EXPECT_TRUE(ProfilerUtility::EndWatch("load").has_value());
    EXPECT_FALSE(ProfilerUtility::EndWatch("load").has_value());  // ended watches are forgotten
    EXPECT_FALSE(ProfilerUtility::EndWatch("never begun").has_value());
}

TEST_F(ProfilerUtilityTest, OnlyAWatchOverItsLimitIsReported) {
    ProfilerUtility::BeginWatch("fast", 60'000);
    ProfilerUtility::EndWatch("fast");
    // Elapsed time cannot be below zero, so a limit of -1 is exceeded at once and the test needs
    // no sleep.
    ProfilerUtility::BeginWatch("slow", -1);
    ProfilerUtility::EndWatch("slow");
    EXPECT_EQ(CountConsole(engine::LogType::Warning, "[Profiler] fast"), 0);
    EXPECT_EQ(CountConsole(engine::LogType::Warning, "[Profiler] slow took"), 1);
}

}  // namespace
}  // namespace bingo

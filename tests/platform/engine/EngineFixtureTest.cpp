#include <thread>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace bingo::testing {
namespace {

class EngineFixtureTest : public EngineFixture {};

// The console takes lines from any thread (the platform SDK's callbacks log from their own), so the
// fixture's record of them must too.
TEST_F(EngineFixtureTest, RecordsLinesWrittenFromSeveralThreadsAtOnce) {
    constexpr int kLines = 2000;
    std::thread other([this] {
        for (int i = 0; i < kLines; ++i) Engine().GetConsole().Log("from the other thread");
    });
    for (int i = 0; i < kLines; ++i) Engine().GetConsole().Log("from the main thread");
    other.join();
    EXPECT_EQ(CountConsole(engine::LogType::Log, "from the other thread"), kLines);
    EXPECT_EQ(CountConsole(engine::LogType::Log, "from the main thread"), kLines);
    EXPECT_EQ(ConsoleLines().size(), 2U * kLines);
}

}  // namespace
}  // namespace bingo::testing

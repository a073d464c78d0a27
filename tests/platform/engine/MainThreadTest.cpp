/*
 * Checks that the thread running the engine counts as the main thread and others do not, and that
 * without an engine any thread passes.
 */
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine/MainThread.h"
#include "tests/support/EngineFixture.h"

namespace {

using bingo::testing::EngineFixture;

bool IsCurrentOnAnotherThread() {
    bool current = true;
    std::thread([&current] { current = engine::MainThread::IsCurrent(); }).join();
    return current;
}

TEST(MainThreadWithoutAnEngine, EveryThreadPasses) { EXPECT_TRUE(IsCurrentOnAnotherThread()); }

class MainThreadTest : public EngineFixture {};

TEST_F(MainThreadTest, OnlyTheEnginesThreadIsTheMainThread) {
    EXPECT_TRUE(engine::MainThread::IsCurrent());
    EXPECT_FALSE(IsCurrentOnAnotherThread());
}

#ifndef NDEBUG
TEST_F(MainThreadTest, ACallFromAnotherThreadAbortsInDebugBuilds) {
    // This style runs the test afresh in a new process instead of continuing in a forked copy,
    // which is unreliable once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(std::thread([] { BINGO_MAIN_THREAD_ONLY("Sample"); }).join(),
                 "Sample is main thread only, and was called from another thread");
}
#endif

}  // namespace

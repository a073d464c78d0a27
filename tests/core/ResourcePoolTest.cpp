/*
 * Tests ResourcePool<T>, which hands out shared objects and takes them back, together with the
 * state that all pools share through ResourcePool<>: the on/off switch, the registry used by
 * ClearAll and the clearing handlers. Obtain gives a kept object or creates one, then initialises
 * it; Recycle uninitialises it and keeps it for the next Obtain. Because the shared state is
 * static it outlives a single test, so both fixtures reset it before and after. The last tests use
 * the pools from several threads at once.
 */
#include <atomic>
#include <latch>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/resourcepools/ResourcePool.h"
#include "tests/support/EngineFixture.h"

namespace tessaro::core::resourcepools {
namespace {

struct Record {
    // ToString puts this name in angle brackets; for a type without it, such as int, the brackets
    // are left out.
    static constexpr std::string_view kTypeName = "Record";
    int initialized = 0;
    int uninitialized = 0;
    // Set by the thread that holds the object, so that a second holder can be noticed.
    std::atomic<bool> inUse{false};
};

class ResourcePoolTest : public ::testing::Test {
protected:
    // Runs on both sides of a test, so that neither a switched-off state nor a handler that
    // captures a test's locals reaches the next one.
    ResourcePoolTest() { ResourcePool<>::ResetForTesting(); }
    ~ResourcePoolTest() override { ResourcePool<>::ResetForTesting(); }

    std::unique_ptr<ResourcePool<Record>> MakePool() {
        // The create callback captures the fixture, so the pool must not outlive it. Pools held in
        // a test body's locals are destroyed first.
        return std::make_unique<ResourcePool<Record>>(
            [this] {
                ++created;
                return std::make_shared<Record>();
            },
            [](Record& r) { ++r.initialized; }, [](Record& r) { ++r.uninitialized; });
    }

    // Atomic because several threads can create objects at the same time.
    std::atomic<int> created{0};
};

TEST_F(ResourcePoolTest, ObtainOnAnEmptyPoolCreatesAndInitialisesOnce) {
    auto pool = MakePool();
    const auto item = pool->Obtain();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(item->initialized, 1);
    EXPECT_EQ(item->uninitialized, 0);
}

TEST_F(ResourcePoolTest, RecycledObjectIsKeptOnceAndHandedOutAgain) {
    auto pool = MakePool();
    const auto item = pool->Obtain();
    pool->Recycle(item);
    pool->Recycle(item);
    EXPECT_EQ(pool->Count(), 1);
    // The second Recycle still runs the uninitialise callback, although the object is not stored
    // twice.
    EXPECT_EQ(item->uninitialized, 2);

    EXPECT_EQ(pool->Obtain(), item);
    EXPECT_EQ(item->initialized, 2);
    // `item` was the one object kept and is still held here, so the pool has to create a second.
    EXPECT_NE(pool->Obtain(), item);
    EXPECT_EQ(created, 2);
}

TEST_F(ResourcePoolTest, RecyclingNoneIsIgnored) {
    auto pool = MakePool();
    pool->Recycle(nullptr);
    EXPECT_EQ(pool->Count(), 0);
    EXPECT_NE(pool->Obtain(), nullptr);
}

TEST_F(ResourcePoolTest, CreateIsRequired) {
    try {
        ResourcePool<Record> pool(nullptr);
        FAIL() << "a pool without create was built";
    } catch (const bingo::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "create");
    }
}

TEST_F(ResourcePoolTest, CreateThatGivesNothingIsAnError) {
    // Only create is given; the other two callbacks can be left out.
    ResourcePool<Record> pool([] { return std::shared_ptr<Record>(); });
    EXPECT_THROW(pool.Obtain(), std::logic_error);
}

TEST_F(ResourcePoolTest, ToStringNamesThePoolAndItsCount) {
    auto pool = MakePool();
    pool->Recycle(pool->Obtain());
    EXPECT_EQ(pool->ToString(), "ResourcePool<Record> cache count : 1");
    ResourcePool<int> unnamed([] { return std::make_shared<int>(0); });
    EXPECT_EQ(unnamed.ToString(), "ResourcePool cache count : 0");
}

TEST_F(ResourcePoolTest, SwitchingPoolingOffAndOnEmptiesEveryPool) {
    auto first = MakePool();
    auto second = MakePool();
    first->Recycle(std::make_shared<Record>());
    second->Recycle(std::make_shared<Record>());
    int clearings = 0;
    // Counts the clearings: one for switching off, none for the repeated call, one for switching
    // on, 2 in all.
    ResourcePool<>::AddClearingAll(bingo::Handler<>::From([&] { ++clearings; }));

    ResourcePool<>::SetEnabled(false);
    EXPECT_EQ(first->Count() + second->Count(), 0);
    // Off: a plain factory.
    const auto item = first->Obtain();
    first->Recycle(item);
    EXPECT_EQ(first->Count(), 0);
    // `item` is still alive, so a new object cannot have its address by chance, and the inequality
    // proves that a new one was made.
    EXPECT_NE(first->Obtain(), item);
    ResourcePool<>::SetEnabled(false);  // no change: nothing runs

    ResourcePool<>::SetEnabled(true);
    EXPECT_TRUE(ResourcePool<>::Enabled());
    EXPECT_EQ(clearings, 2);
    first->Recycle(item);
    EXPECT_EQ(first->Obtain(), item);
}

TEST_F(ResourcePoolTest, ClearingAllHandlerMayCreateAPool) {
    std::unique_ptr<ResourcePool<Record>> createdInHandler;
    ResourcePool<>::AddClearingAll(bingo::Handler<>::From([&] {
        // Building a pool registers it while a clearing is under way. The check keeps the first
        // one, so that the second ClearAll has to empty it and not a fresh, already empty
        // replacement.
        if (!createdInHandler) createdInHandler = MakePool();
    }));
    ResourcePool<>::ClearAll();
    ASSERT_NE(createdInHandler, nullptr);
    createdInHandler->Recycle(std::make_shared<Record>());
    ResourcePool<>::ClearAll();
    EXPECT_EQ(createdInHandler->Count(), 0);
}

TEST_F(ResourcePoolTest, DestroyedPoolLeavesTheRegistry) {
    auto kept = MakePool();
    kept->Recycle(std::make_shared<Record>());
    // Registered and destroyed at once.
    MakePool().reset();
    ResourcePool<>::ClearAll();  // would touch the destroyed pool if it were still registered
    EXPECT_EQ(kept->Count(), 0);
}

TEST_F(ResourcePoolTest, NoObjectIsHandedToTwoThreadsAtOnce) {
    auto pool = MakePool();
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    // Counts the 8 workers and the switching thread, so all 9 start together.
    std::latch start(kThreads + 1);
    std::atomic<int> doubleHandouts{0};
    std::vector<std::jthread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int i = 0; i < kRounds; ++i) {
                const auto item = pool->Obtain();
                // exchange returns the old value: true means that another thread holds the same
                // object.
                if (item->inUse.exchange(true)) ++doubleHandouts;
                // Must come before Recycle. Once recycled, the object can go to another thread,
                // which would see a stale true and report a double handout that never happened.
                item->inUse.store(false);
                pool->Recycle(item);
            }
        });
    }
    threads.emplace_back([&] {
        start.arrive_and_wait();
        for (int i = 0; i < 200; ++i) {
            // Off for even rounds and on for odd ones, so the last round, 199, leaves pooling on.
            ResourcePool<>::SetEnabled(i % 2 == 0 ? false : true);
            ResourcePool<>::ClearAll();
        }
    });
    // Destroying a jthread joins it, so the checks below run after all the work has ended.
    threads.clear();
    EXPECT_EQ(doubleHandouts, 0);
    // Clearing and the off state discard objects, so the count may be lower than the number
    // created but never higher.
    EXPECT_LE(pool->Count(), created.load());
}

// The pools are shared by every thread; their clearing handlers run on whichever thread clears.
class ResourcePoolWithAnEngineTest : public bingo::testing::EngineFixture {
protected:
    ResourcePoolWithAnEngineTest() { ResourcePool<>::ResetForTesting(); }
    ~ResourcePoolWithAnEngineTest() override { ResourcePool<>::ResetForTesting(); }
};

TEST_F(ResourcePoolWithAnEngineTest, AnotherThreadClearsWhileTheEngineRuns) {
    std::atomic<int> cleared{0};
    ResourcePool<>::AddClearingAll(ResourcePool<>::ClearingAllHandler::From([&cleared] { ++cleared; }));
    // join() returns after ClearAll has finished. The handler has run on that thread by then,
    // without the engine's thread having to do anything, so the count is already 1.
    std::thread([] { ResourcePool<>::ClearAll(); }).join();
    EXPECT_EQ(cleared, 1);
}

}  // namespace
}  // namespace tessaro::core::resourcepools

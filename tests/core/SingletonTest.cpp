#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/Singleton.h"

namespace bingo {
namespace {

std::atomic<int> sharedConstructions{0};

class Shared : public Singleton<Shared> {
    friend class Singleton<Shared>;
    Shared() {
        ++sharedConstructions;
        // Widen the window in which a second thread could slip past a racy check.
        std::this_thread::yield();
    }
};

TEST(SingletonTest, ConcurrentFirstUseBuildsOneInstance) {
    constexpr int kThreads = 16;
    std::latch start(kThreads);
    std::vector<Shared*> seen(kThreads, nullptr);
    std::vector<std::jthread> threads;
    threads.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = &Shared::Instance();
        });
    }
    threads.clear();  // joins
    EXPECT_EQ(sharedConstructions.load(), 1);
    for (Shared* instance : seen) EXPECT_EQ(instance, &Shared::Instance());
}

int flakyAttempts = 0;

class Flaky : public Singleton<Flaky> {
public:
    int attempt;

private:
    friend class Singleton<Flaky>;
    Flaky() : attempt(++flakyAttempts) {
        if (attempt == 1) throw std::runtime_error("not yet");
    }
};

TEST(SingletonTest, ThrowingConstructorLeavesNoInstanceAndNextCallRetries) {
    // The instance outlives the test: a repeated run in the same process finds it built.
    if (flakyAttempts > 0) GTEST_SKIP() << "the first use happens once per process";
    EXPECT_THROW(Flaky::Instance(), std::runtime_error);
    EXPECT_EQ(Flaky::Instance().attempt, 2);
    EXPECT_EQ(&Flaky::Instance(), &Flaky::Instance());
    EXPECT_EQ(flakyAttempts, 2);
}

}  // namespace
}  // namespace bingo

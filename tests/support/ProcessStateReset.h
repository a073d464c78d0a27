#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::testing {

// Puts the process state (the statics of every layer a suite links) back after each test, once the
// test's fixture is gone, so that no test depends on what ran before it and fixtures keep no lists
// of their own. Each suite's main registers it with the resets of the layers it links.
class ProcessStateReset : public ::testing::EmptyTestEventListener {
public:
    using Resets = std::vector<std::function<void()>>;
    explicit ProcessStateReset(Resets resets) : resets_(std::move(resets)) {}

    void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
        for (const auto& reset : resets_) reset();
    }

    // Runs every test of the program with the listener registered.
    static int RunAllTests(int argc, char** argv, Resets resets);

private:
    Resets resets_;
};

}  // namespace bingo::testing

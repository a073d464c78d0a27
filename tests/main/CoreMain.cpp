/*
 * Runs the core tests with core's resets placed ahead of the platform's.
 */
#include "tests/main/StateResets.h"

int main(int argc, char** argv) {
    auto resets = bingo::testing::CoreStateResets();
    for (auto& reset : bingo::testing::PlatformStateResets()) resets.push_back(std::move(reset));
    return bingo::testing::ProcessStateReset::RunAllTests(argc, argv, std::move(resets));
}

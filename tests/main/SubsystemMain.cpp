/*
 * Runs the subsystem tests with the resets of all three layers.
 */
#include "tests/main/StateResets.h"

int main(int argc, char** argv) {
    return bingo::testing::ProcessStateReset::RunAllTests(argc, argv, bingo::testing::AllStateResets());
}

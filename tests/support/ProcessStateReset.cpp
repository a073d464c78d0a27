/*
 * Initialises GoogleTest, appends the reset listener and runs the suite, returning GoogleTest's
 * result for main to pass on.
 */
#include "tests/support/ProcessStateReset.h"

#include <memory>

namespace bingo::testing {

int ProcessStateReset::RunAllTests(int argc, char** argv, Resets resets) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        std::make_unique<ProcessStateReset>(std::move(resets)).release());  // the listener list owns it
    return RUN_ALL_TESTS();
}

}  // namespace bingo::testing

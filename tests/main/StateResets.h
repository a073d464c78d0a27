#pragma once

#include "tests/support/ProcessStateReset.h"

namespace bingo::testing {

// The resets of each layer's statics, in the order they run: a layer's own before those below it.
ProcessStateReset::Resets PlatformStateResets();
ProcessStateReset::Resets CoreStateResets();
ProcessStateReset::Resets SubsystemStateResets();
// Every layer's, as a suite that links the subsystems runs them; also what a test that restarts the
// program inside one test calls.
ProcessStateReset::Resets AllStateResets();
void ResetAllStatics();

}  // namespace bingo::testing

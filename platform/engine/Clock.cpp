/*
 * Measures real time on the monotonic clock from the object's own construction, so wall-clock
 * changes do not affect it.
 */
#include "platform/engine/Clock.h"

namespace engine {

double SteadyClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

}  // namespace engine

#pragma once

#include <cstdint>

namespace bingo {

// The updater's outcome as the host sees it.
enum class AppUpdaterState : std::int32_t {
    Idle = 0,
    Runing = 1,
    Maintenance = 2,
    ForceUpdate = 3,
    Error = 4,
    Done = 5
};

}  // namespace bingo

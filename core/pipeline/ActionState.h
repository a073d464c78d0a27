#pragma once

#include <cstdint>

namespace tessaro::core::pipeline {

// Where an action's last execution ended; a concrete action sets `Completed` or `Error` in `Execute`.
enum class ActionState : std::uint8_t { Normal = 0, Error = 1, Completed = 2 };

}  // namespace tessaro::core::pipeline

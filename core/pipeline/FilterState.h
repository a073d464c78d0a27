#pragma once

#include <cstdint>

namespace tessaro::core::pipeline {

// Where a filter's last execution ended.
enum class FilterState : std::uint8_t { Normal = 0, Error = 1, Completed = 2 };

}  // namespace tessaro::core::pipeline

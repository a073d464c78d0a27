#pragma once

#include <cstdint>

namespace tessaro::core::pipeline {

// How a pipeline run ended.
enum class ProcessState : std::uint8_t { Completed = 0, Cancled = 1, Error = 2 };

}  // namespace tessaro::core::pipeline

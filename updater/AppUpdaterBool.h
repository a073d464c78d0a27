#pragma once

#include <cstdint>

namespace bingo {

// The values a hint takes.
enum class AppUpdaterBool : std::int32_t {
    FALSE = 0,
    TRUE = 1,
};

}  // namespace bingo

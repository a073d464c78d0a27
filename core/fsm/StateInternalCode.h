#pragma once

#include <cstdint>

namespace bingo {

// Whether a state object is handed out or lies idle in its factory.
enum class StateInternalCode : std::int32_t { UN_KNOW = 0, IN_USEING = 1, NOT_IN_USEING = 2 };

}  // namespace bingo

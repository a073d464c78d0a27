#pragma once

#include <cstdint>
#include <string>

namespace bingo {

// Flags of a board definition. A showing `BlockingBoard` makes later boards wait instead of
// replacing it.
enum class BoardFlagType : std::int32_t { BlockingBoard = 0 };

std::string ToString(BoardFlagType flag);

}  // namespace bingo

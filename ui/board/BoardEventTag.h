#pragma once

#include <cstdint>
#include <string>

namespace bingo {

// Tags that a board raises in the board manager when it is admitted; the game module reads them to
// know which recovery is pending.
enum class BoardEventTag : std::int32_t { TcpRetry = 0, HttpRetry = 1 };

std::string ToString(BoardEventTag tag);

}  // namespace bingo

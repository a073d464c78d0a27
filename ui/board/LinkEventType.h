#pragma once

#include <cstdint>
#include <string>

namespace bingo {

// What a link in a board text does: open a URL, copy a text to the clipboard, or nothing.
enum class LinkEventType : std::int32_t { Goto = 0, Copy = 1, None = 999 };

std::string ToString(LinkEventType type);

}  // namespace bingo

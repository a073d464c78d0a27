/*
 * Turns a board type into its text by searching a table that is generated from the member list.
 */
#include "ui/board/BoardType.h"

namespace bingo {

namespace {

// The `#` operator makes the text from the member's own name; the number is accepted but not used
// here.
#define BINGO_NAME(member, number) {BoardType::member, #member},
constexpr engine::EnumName<BoardType> kNames[] = {BINGO_BOARD_TYPE_MEMBERS(BINGO_NAME)};
#undef BINGO_NAME

}  // namespace

std::string ToString(BoardType type) { return engine::EnumText(type, kNames); }

}  // namespace bingo

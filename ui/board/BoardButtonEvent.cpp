/*
 * Prints board button events by name, from a table expanded out of the same member list as the
 * enumeration.
 */
#include "ui/board/BoardButtonEvent.h"

namespace bingo {

namespace {

#define BINGO_NAME(member, number) {BoardButtonEvent::member, #member},
constexpr engine::EnumName<BoardButtonEvent> kNames[] = {BINGO_BOARD_BUTTON_EVENT_MEMBERS(BINGO_NAME)};
#undef BINGO_NAME

}  // namespace

std::string ToString(BoardButtonEvent event) { return engine::EnumText(event, kNames); }

}  // namespace bingo

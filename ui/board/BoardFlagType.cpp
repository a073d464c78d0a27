/*
 * Prints board flags by name; a flag missing from the table prints as its number.
 */
#include "ui/board/BoardFlagType.h"

#include "platform/engine/EnumNames.h"

namespace bingo {

namespace {

constexpr engine::EnumName<BoardFlagType> kNames[] = {{BoardFlagType::BlockingBoard, "BlockingBoard"}};

}  // namespace

std::string ToString(BoardFlagType flag) { return engine::EnumText(flag, kNames); }

}  // namespace bingo

#include "ui/board/BoardFlagType.h"

#include "ui/EnumNames.h"

namespace bingo {

namespace {

constexpr EnumName<BoardFlagType> kNames[] = {{BoardFlagType::BlockingBoard, "BlockingBoard"}};

}  // namespace

std::string ToString(BoardFlagType flag) { return EnumText(flag, kNames); }

}  // namespace bingo

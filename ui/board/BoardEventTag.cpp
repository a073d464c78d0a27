#include "ui/board/BoardEventTag.h"

#include "ui/EnumNames.h"

namespace bingo {

namespace {

constexpr EnumName<BoardEventTag> kNames[] = {{BoardEventTag::TcpRetry, "TcpRetry"},
                                              {BoardEventTag::HttpRetry, "HttpRetry"}};

}  // namespace

std::string ToString(BoardEventTag tag) { return EnumText(tag, kNames); }

}  // namespace bingo

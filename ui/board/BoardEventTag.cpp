/*
 * Prints board event tags by name from a hand-written table; a tag without a row here prints as
 * its number.
 */
#include "ui/board/BoardEventTag.h"

#include "platform/engine/EnumNames.h"

namespace bingo {

namespace {

constexpr engine::EnumName<BoardEventTag> kNames[] = {{BoardEventTag::TcpRetry, "TcpRetry"},
                                                      {BoardEventTag::HttpRetry, "HttpRetry"}};

}  // namespace

std::string ToString(BoardEventTag tag) { return engine::EnumText(tag, kNames); }

}  // namespace bingo

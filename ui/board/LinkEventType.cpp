/*
 * Gives each link kind its name for logs, from a hand-written table in which a new kind needs its
 * own row.
 */
#include "ui/board/LinkEventType.h"

#include "platform/engine/EnumNames.h"

namespace bingo {

namespace {

constexpr engine::EnumName<LinkEventType> kNames[] = {
    {LinkEventType::Goto, "Goto"}, {LinkEventType::Copy, "Copy"}, {LinkEventType::None, "None"}};

}  // namespace

std::string ToString(LinkEventType type) { return engine::EnumText(type, kNames); }

}  // namespace bingo

#include "ui/board/LinkEventType.h"

#include "ui/EnumNames.h"

namespace bingo {

namespace {

constexpr EnumName<LinkEventType> kNames[] = {
    {LinkEventType::Goto, "Goto"}, {LinkEventType::Copy, "Copy"}, {LinkEventType::None, "None"}};

}  // namespace

std::string ToString(LinkEventType type) { return EnumText(type, kNames); }

}  // namespace bingo

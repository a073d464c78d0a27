/*
 * Reads one board group with its board definitions, in data order; unknown keys are checked for
 * last, after the known ones are read.
 */
#include "ui/board/BoardGroup.h"

namespace bingo {

BoardGroup BoardGroup::FromJson(const engine::JsonReader& reader) {
    BoardGroup group;
    group.groupName_ = reader.Get<std::string>("groupName", {});
    group.groupId_ = reader.Get<std::int32_t>("groupId", 0);
    for (const engine::JsonReader& info : reader.Objects("listBoardInfo")) {
        group.listBoardInfo_.push_back(std::make_shared<const BoardInfo>(BoardInfo::FromJson(info)));
    }
    reader.RejectUnknownKeys();
    return group;
}

}  // namespace bingo

/*
 * Holds a board group's name, id and definitions, filled either by the constructor or from JSON,
 * and offers them read-only.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/board/BoardInfo.h"

namespace bingo {

// A named group of board definitions in the board data.
class BoardGroup {
public:
    BoardGroup() = default;
    BoardGroup(std::string groupName, std::int32_t groupId,
               std::vector<std::shared_ptr<const BoardInfo>> listBoardInfo)
        : groupName_(std::move(groupName)), groupId_(groupId), listBoardInfo_(std::move(listBoardInfo)) {}

    const std::string& GroupName() const { return groupName_; }
    std::int32_t GroupId() const { return groupId_; }
    const std::vector<std::shared_ptr<const BoardInfo>>& ListBoardInfo() const { return listBoardInfo_; }

    // A missing name reads as empty and a missing id as 0.
    static BoardGroup FromJson(const engine::JsonReader& reader);

private:
    std::string groupName_;
    std::int32_t groupId_ = 0;
    // Shared and const: copies of a group point to the same definitions, which cannot be changed
    // through them.
    std::vector<std::shared_ptr<const BoardInfo>> listBoardInfo_;
};

}  // namespace bingo

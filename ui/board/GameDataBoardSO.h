#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Resources.h"
#include "ui/board/BoardGroup.h"
#include "ui/board/ErrorDetail.h"

namespace bingo {

// The board data: every board definition, group by group, and the replacement texts of the
// account-login error board. Built into the app and read-only at run time. Every lookup scans the
// definitions in definition order: group by group, each group's definitions in order.
class GameDataBoardSO {
public:
    static constexpr std::string_view kResourceName = "data/gamedata_board";

    GameDataBoardSO() = default;
    GameDataBoardSO(std::vector<BoardGroup> listBoardGroup, std::vector<ErrorDetail> listLoginErrorDetails);

    const std::vector<BoardGroup>& ListBoardGroup() const { return listBoardGroup_; }
    const std::vector<ErrorDetail>& ListLoginErrorDetails() const { return listLoginErrorDetails_; }
    // A caption for editing tools.
    std::string_view console() const { return "popupboard 弹窗id errorCode"; }

    // The first definition of the type, or null.
    std::shared_ptr<const BoardInfo> GetBoardInfo(BoardType boardType) const;
    // The first definition of the type that answers the code (any code of 0 or below, else one it
    // lists); for the account-login board without one, the last definition listing 300001.
    std::shared_ptr<const BoardInfo> GetBoardInfo(BoardType boardType, std::int64_t errorCode) const;
    // The replacement text of the account-login board for a positive code, or none.
    std::optional<ErrorDetail> GetErrorDetail(std::int64_t errorCode, BoardType boardType) const;
    // The id of the first group holding the type; `Tcp` when none does.
    BoardGroupType GetBoardGroupType(BoardType boardType) const;

    // Throws `engine::JsonReadError` for a malformed document, naming where.
    static GameDataBoardSO FromJson(const nlohmann::json& document);
    // The built-in board data; null when it is missing. A malformed file throws.
    static std::shared_ptr<const GameDataBoardSO> Load(const engine::Resources& resources);

private:
    std::vector<BoardGroup> listBoardGroup_;
    std::vector<ErrorDetail> listLoginErrorDetails_;
};

}  // namespace bingo

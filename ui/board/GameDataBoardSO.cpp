/*
 * Answers which board definition and which replacement text belong to a type and an error code.
 * The data is read once from a JSON document into groups and error details, and the lookups then
 * walk those lists without changing them. Where several definitions share a type, their order
 * decides the result, so reordering the data can change which board appears.
 */
#include "ui/board/GameDataBoardSO.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace bingo {

namespace {

// The code that every account-login error falls back to when no definition lists its own.
constexpr std::int64_t kAccountFallbackCode = 300001;

bool Lists(const BoardInfo& info, std::int64_t code) {
    const auto& codes = info.ListErrorCode();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

GameDataBoardSO::GameDataBoardSO(std::vector<BoardGroup> listBoardGroup,
                                 std::vector<ErrorDetail> listLoginErrorDetails)
    : listBoardGroup_(std::move(listBoardGroup)), listLoginErrorDetails_(std::move(listLoginErrorDetails)) {}

// The returned pointer shares ownership, so a definition stays valid for its holder even after
// this object is gone.
std::shared_ptr<const BoardInfo> GameDataBoardSO::GetBoardInfo(BoardType boardType) const {
    for (const BoardGroup& group : listBoardGroup_) {
        for (const auto& info : group.ListBoardInfo()) {
            if (info->BoardTypeValue() == boardType) return info;
        }
    }
    return nullptr;
}

std::shared_ptr<const BoardInfo> GameDataBoardSO::GetBoardInfo(BoardType boardType,
                                                               std::int64_t errorCode) const {
    // One pass collects both candidates. For the account-login type and code 300005, a definition
    // listing 300005 wins even if one listing 300001 comes earlier. If none lists 300005, the
    // 300001 definition is returned. For other types `fallback` stays null, so a positive code
    // that no definition lists gives null.
    std::shared_ptr<const BoardInfo> fallback;
    std::shared_ptr<const BoardInfo> match;
    for (const BoardGroup& group : listBoardGroup_) {
        for (const auto& info : group.ListBoardInfo()) {
            if (info->BoardTypeValue() != boardType) continue;
            if (boardType == BoardType::TqAccountError && Lists(*info, kAccountFallbackCode)) fallback = info;
            // With a code of 0 or -1 the list is not consulted, so the first definition of the
            // type matches even when it lists no codes. `!match` keeps later ones from replacing
            // it.
            if (!match && (errorCode <= 0 || Lists(*info, errorCode))) match = info;
        }
    }
    return match ? match : fallback;
}

std::optional<ErrorDetail> GameDataBoardSO::GetErrorDetail(std::int64_t errorCode,
                                                           BoardType boardType) const {
    if (errorCode <= 0 || boardType != BoardType::TqAccountError) return std::nullopt;
    const auto found =
        std::find_if(listLoginErrorDetails_.begin(), listLoginErrorDetails_.end(),
                     [errorCode](const ErrorDetail& detail) { return detail.ErrorCode() == errorCode; });
    if (found == listLoginErrorDetails_.end()) return std::nullopt;
    // A copy, so the caller may change it without touching the shared data.
    return *found;
}

BoardGroupType GameDataBoardSO::GetBoardGroupType(BoardType boardType) const {
    for (const BoardGroup& group : listBoardGroup_) {
        for (const auto& info : group.ListBoardInfo()) {
            if (info->BoardTypeValue() == boardType) return static_cast<BoardGroupType>(group.GroupId());
        }
    }
    // A caller cannot tell this default from a type that really is in the `Tcp` group.
    return BoardGroupType::Tcp;
}

GameDataBoardSO GameDataBoardSO::FromJson(const nlohmann::json& document) {
    const engine::JsonReader reader(document, std::string(kResourceName));
    std::vector<BoardGroup> groups;
    // Groups are appended in the order the reader yields them, which the first-match lookups
    // depend on.
    for (const engine::JsonReader& group : reader.Objects("listBoardGroup"))
        groups.push_back(BoardGroup::FromJson(group));
    std::vector<ErrorDetail> details;
    for (const engine::JsonReader& detail : reader.Objects("listLoginErrorDetails")) {
        details.push_back(ErrorDetail::FromJson(detail));
    }
    reader.RejectUnknownKeys();
    return GameDataBoardSO(std::move(groups), std::move(details));
}

std::shared_ptr<const GameDataBoardSO> GameDataBoardSO::Load(const engine::Resources& resources) {
    const auto document = resources.LoadJson(kResourceName);
    if (!document) return nullptr;
    return std::make_shared<const GameDataBoardSO>(FromJson(*document));
}

}  // namespace bingo

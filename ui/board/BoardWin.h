#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/board/BoardInfo.h"

namespace bingo {

// The extra values a board request hands to the board window (the error text of a package step).
using BoardParams = std::vector<std::any>;

// One board request.
struct BoardWin {
    std::shared_ptr<const BoardInfo> boardInfo;
    std::function<void()> onNetworkDown;
    std::function<void()> onPingSucceed;
    std::function<void()> onPingFailed;
    std::int64_t errorCode = -1;  // -1: no code
    BoardParams paramArray;

    bool HasActions() const { return onNetworkDown || onPingSucceed || onPingFailed; }
};

}  // namespace bingo

#pragma once

#include <cstdint>
#include <string>

namespace tessaro::framework::ui {

// The drawing layers of the layered UI manager, bottom to top; a layer's number is its group depth.
enum class EWindowLayer : std::int32_t {
    Bottom = 0,
    Background = 1,
    Common = 2,
    Animation = 3,
    Pop = 4,
    Guide = 5,
    Const = 6,
    Top = 7,
};

inline constexpr std::int32_t kWindowLayerCount = 8;

// "Bottom" ... "Top"; a value without a member prints as its number.
std::string EWindowLayerName(EWindowLayer layer);

}  // namespace tessaro::framework::ui

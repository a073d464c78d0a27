#pragma once

#include <cstdint>

namespace bingo {

// The behaviour switches of the updater.
enum class AppUpdaterHintName : std::int32_t {
    LOWER_LUA_NAME = 0,
};

}  // namespace bingo

#pragma once

#include <cstdint>
#include <string_view>

namespace bingo {

class CommonConst {
public:
    // Stored-preference key of the language name.
    static constexpr std::string_view APP_LANGUAGE_KEY = "APP_LANGUAGE_KEY";
    // Disk margin of the resource update, in the storage provider's unit.
    static constexpr std::int32_t MIN_DISK_AVAILABLE_SPACE = 10;
    // "#" as it is written in URLs.
    static constexpr std::string_view WellNumUtf8 = "%23";
};

}  // namespace bingo

#pragma once

#include <cstdint>

namespace bingo {

// Levels of the network trace log. `MAX` is never the level of an entry; as a threshold it records
// nothing.
enum class ETracerLevel : std::int32_t {
    DEBUG = 0,
    TRACE = 1,
    WARN = 2,
    INFOR = 3,
    ERROR = 4,
    FATAL = 5,
    MAX = 6
};

const char* ToString(ETracerLevel level);

}  // namespace bingo

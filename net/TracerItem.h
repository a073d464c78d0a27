#pragma once

#include <chrono>
#include <string>

#include "net/ETracerLevel.h"

namespace bingo {

// One entry of the network trace log.
struct TracerItem {
    std::chrono::system_clock::time_point m_dataTime;  // when it was queued
    ETracerLevel m_level = ETracerLevel::DEBUG;
    std::string m_file;  // "" when unknown
    int m_line = 0;      // 0 when unknown
    std::string m_context;
};

}  // namespace bingo

#pragma once

#include <cstdint>

namespace bingo {

// One schedule entry of an `UpdateCom`; entries are told apart by identity.
struct ScheduleIntervalData {
    float Interval = 0.0F;             // seconds between runs of a timed entry
    std::int32_t LeftActionTimes = 0;  // runs left; 0 or less: without end
    float LeftDt = 0.0F;               // seconds left until the next run of a timed entry
    std::int32_t FrameCount = 0;       // frames between runs of a frame-counted entry
    std::int32_t LeftFrameCount = 0;   // frames left until the next run
    bool IsFrameDelay = false;         // frame-counted rather than timed
};

}  // namespace bingo

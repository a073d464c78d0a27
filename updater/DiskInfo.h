#pragma once

#include <cstdint>

#include "updater/TimeUtility.h"

namespace bingo {

// The last disk figures from the host's storage provider, in the provider's unit.
class DiskInfo {
public:
    void Clear() { *this = DiskInfo(); }

    bool IsGetReady = false;
    std::int32_t AvailableSpace = 0;
    std::int32_t BusySpace = 0;
    std::int32_t TotalSpace = 0;
    TimeUtility::LocalTime time{TimeUtility::EpochTime};  // local date and time of the fetch
};

}  // namespace bingo

#pragma once

#include <cstdint>

namespace bingo {

// The host's disk figures, each in one unit of the host's choice.
class IStorageInfoProvider {
public:
    virtual ~IStorageInfoProvider() = default;
    virtual std::int32_t GetAvailableDiskSpace() = 0;
    virtual std::int32_t GetTotalDiskSpace() = 0;
    virtual std::int32_t GetBusyDiskSpace() = 0;
};

}  // namespace bingo

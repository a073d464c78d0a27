#pragma once

#include <chrono>
#include <cstdint>

namespace bingo {

class TimeUtility {
public:
    using LocalTime = std::chrono::local_time<std::chrono::system_clock::duration>;

    // 1970-01-01 00:00:00, without time zone.
    static constexpr std::chrono::local_seconds EpochTime{};

    // Whole seconds from `EpochTime` to the current local date and time: the device's clock and time
    // zone as they are, not UTC.
    static std::int64_t GetCurrentTimeSeconds();
    // The same for the instant `now`, in the time zone in force.
    static std::int64_t GetCurrentTimeSeconds(std::chrono::system_clock::time_point now);

    // The local date and time of an instant in the time zone in force.
    static LocalTime ToLocal(std::chrono::system_clock::time_point instant);
    static LocalTime LocalNow() { return ToLocal(std::chrono::system_clock::now()); }
    // The instant whose UTC fields are the fields of `local`, for formatters that print UTC.
    static std::chrono::system_clock::time_point AsUtcFields(LocalTime local) {
        return std::chrono::system_clock::time_point(local.time_since_epoch());
    }
};

}  // namespace bingo

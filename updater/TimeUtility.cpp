#include "updater/TimeUtility.h"

#include <ctime>

namespace bingo {

namespace {

// The zone offset at `instant` from the C library, which follows TZ and the device's zone.
std::chrono::seconds UtcOffsetAt(std::chrono::system_clock::time_point instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace

TimeUtility::LocalTime TimeUtility::ToLocal(std::chrono::system_clock::time_point instant) {
    return LocalTime(instant.time_since_epoch() + UtcOffsetAt(instant));
}

std::int64_t TimeUtility::GetCurrentTimeSeconds(std::chrono::system_clock::time_point now) {
    return std::chrono::duration_cast<std::chrono::seconds>(ToLocal(now) - EpochTime).count();
}

std::int64_t TimeUtility::GetCurrentTimeSeconds() {
    return GetCurrentTimeSeconds(std::chrono::system_clock::now());
}

}  // namespace bingo

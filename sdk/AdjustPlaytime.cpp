/*
 * Counts active play frame by frame and sends a report whenever the counter passes a threshold.
 * OnStart draws the session id and sets the first threshold; OnUpdate turns pointer presses into
 * counted time and calls SendReport. The parameters set up in OnCreate are reused, so the reports
 * of one session carry the same id with a fresh time stamp.
 */
#include "sdk/AdjustPlaytime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "core/BLog.h"
#include "platform/engine/Engine.h"
#include "sdk/TQSdk.h"
#include "sdk/TQSettings.h"

namespace bingo {

std::string AdjustPlaytime::NewGuid() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::uint64_t high = random();
    std::uint64_t low = random();
    // Six bits are fixed here, which leaves 122 random ones.
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;  // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;    // the standard variant
    char text[37];
    std::snprintf(text, sizeof(text), "%08llx-%04llx-%04llx-%04llx-%012llx",
                  static_cast<unsigned long long>(high >> 32),
                  static_cast<unsigned long long>((high >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(high & 0xFFFF), static_cast<unsigned long long>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}

std::string AdjustPlaytime::RoundTripLocalTime() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Units of 100 ns within the second: 123456789 ns gives 1234567, the seven digits printed.
    const auto ticks = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000 / 100;
    std::tm local{};
    localtime_r(&seconds, &local);
    const long offset = local.tm_gmtoff;
    // The sign is printed apart, so the minutes come from the absolute value: -12600 s gives 210
    // and prints -03:30.
    const long offsetMinutes = (offset < 0 ? -offset : offset) / 60;
    char text[96];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<long long>(ticks), offset < 0 ? '-' : '+', offsetMinutes / 60,
                  offsetMinutes % 60);
    return text;
}

void AdjustPlaytime::OnCreate() {
    eventToken = tessaro::TQSettings::Get().playtimeEventToken;
    dicInfo = TrackParams{{"ID", ""}, {"Session", ""}};
    infoJson.clear();
}

void AdjustPlaytime::OnStart() {
    sessionId = NewGuid();
    nextEvent = eventDelay;
}

void AdjustPlaytime::OnUpdate() {
    const engine::FrameTime& time = GetEngine().Time();
    const auto gameClock = static_cast<float>(time.time);
    if (GetEngine().GetInput().GetPointerDown()) {
        active = true;
        lastActive = gameClock;
    }
    if (active) {
        // A gap of exactly 30 s still counts. The gap is measured on the game clock, but the
        // counter adds unscaled frame time.
        if (gameClock - lastActive > inactivityDelay) {
            active = false;
        } else {
            timer += static_cast<float>(time.unscaledDeltaTime);
        }
    }
    if (timer > nextEvent) {
        // Counts on from the actual value, not from a multiple of 300: a report at 300.02 sets the
        // next threshold to 600.02.
        nextEvent = timer + eventDelay;
        SendReport();
    }
}

void AdjustPlaytime::OnPause(bool /*paused*/) { active = false; }

void AdjustPlaytime::SendReport() {
    dicInfo.Set("TimeStamp", RoundTripLocalTime());
    dicInfo.Set("Session", sessionId);
    dicInfo.Set("EventVersion", std::string(eventVersion));
    infoJson = dicInfo.ToJson();
    tessaro::TQSdk::Instance().TraceData(eventToken, infoJson, tessaro::TQDataChannelType::ADJUST);
    BLog::Log("AdjustPlaytime report " + infoJson);
}

}  // namespace bingo

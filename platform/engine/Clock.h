#pragma once

#include <chrono>

namespace engine {

// Source of real time for the frame loop. Tests replace it so that frames advance by exact amounts.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary fixed origin.
    virtual double Now() = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() override;

private:
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

// Time moves only when the test says so.
class ManualClock final : public Clock {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine

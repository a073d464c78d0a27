#pragma once

#include <cstdint>

namespace engine {

// The time facts of the current frame, as the frame loop sets them.
struct FrameTime {
    static constexpr double kFixedDeltaTime = 0.02;
    // A long stall (a debugger, a suspended process) must not turn into hundreds of fixed steps.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    double deltaTime = 0.0;           // scaled seconds since the previous frame
    double unscaledDeltaTime = 0.0;   // real seconds since the previous frame
    double time = 0.0;                // scaled seconds since the first frame
    double unscaledTime = 0.0;        // real seconds since the first frame
    double timeSinceLevelLoad = 0.0;  // scaled seconds since the last scene load (or the first frame)
    double timeScale = 1.0;
    std::int64_t frameCount = 0;  // frames run so far; the current frame's number while it runs
};

}  // namespace engine

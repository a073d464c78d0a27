#pragma once

#include <string>
#include <string_view>

#include "sdk/TQAndroidWrapper.h"
#include "sdk/TQFacade.h"

namespace tessaro {

// Device helpers of the SDK, and the facade layer's own logger.
class TQSdkUtils : public TQFacade<TQSdkUtils> {
public:
    static constexpr std::string_view kJavaClass = "com.tessaro.sdk.vessa3d.TQSdkUtilsWrapper";
    static constexpr std::string_view kTag = "tq";

    enum class TQLogType { TQError = 0, TQWarn = 1, TQDebug = 2 };

    TQSdkUtils();

    std::string GetAvailableMemory();
    void GotoApplicationStore(const std::string& appid);

    // "[tag] message" straight to the engine log (warnings as warnings, the rest as plain lines),
    // bypassing the logging front door. Dropped in production builds unless the core facade is
    // debuggable. Safe from any thread.
    static void Log(TQLogType type, std::string_view tag, std::string_view message);
    static void LogError(std::string_view message) { Log(TQLogType::TQError, kTag, message); }
    static void LogWarn(std::string_view message) { Log(TQLogType::TQWarn, kTag, message); }
    static void LogDebug(std::string_view message) { Log(TQLogType::TQDebug, kTag, message); }

private:
    TQAndroidWrapper wrapper_;
};

}  // namespace tessaro

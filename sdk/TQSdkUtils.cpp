/*
 * Passes device requests to the Java wrapper and writes the facade layer's own log lines to the
 * engine console.
 */
#include "sdk/TQSdkUtils.h"

#include "platform/engine/Console.h"
#include "sdk/TQSdk.h"
#include "sdk/TQSettings.h"

namespace tessaro {

TQSdkUtils::TQSdkUtils() : wrapper_(kJavaClass) {}

std::string TQSdkUtils::GetAvailableMemory() { return wrapper_.Call<std::string>("getAvailableMemory"); }

void TQSdkUtils::GotoApplicationStore(const std::string& appid) {
    LogDebug("GotoApplicationStore: " + appid);
    wrapper_.Call("gotoGooglePlayStore", appid);
}

void TQSdkUtils::Log(TQLogType type, std::string_view tag, std::string_view message) {
    // A line is dropped only in production with the core facade not debuggable; outside production
    // the first test is false and the second is not evaluated.
    if (TQSettings::Environment() && !TQSdk::IsDebugable()) return;
    const std::string line = "[" + std::string(tag) + "] " + std::string(message);
    engine::Console& console = engine::CurrentConsole();
    if (type == TQLogType::TQWarn) {
        console.Warning(line);
    } else {
        console.Log(line);
    }
}

}  // namespace tessaro

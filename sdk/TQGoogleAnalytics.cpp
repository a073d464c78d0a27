/*
 * Passes analytics events and user properties on to the Java wrapper as given; only the event name
 * is checked, and an empty one is logged and dropped.
 */
#include "sdk/TQGoogleAnalytics.h"

#include "sdk/TQSdkUtils.h"

namespace tessaro {

TQGoogleAnalytics::TQGoogleAnalytics() : wrapper_(kJavaClass) {}

void TQGoogleAnalytics::trackEvent(const std::string& eventName, const std::string& paramsJson) {
    if (eventName.empty()) {
        TQSdkUtils::LogError("trackEvent `eventName` must not be empty.");
        return;
    }
    wrapper_.Call("traceEvent", eventName, paramsJson);
}

void TQGoogleAnalytics::setUserProperties(const std::string& json) {
    wrapper_.Call("setUserProperties", json);
}

}  // namespace tessaro

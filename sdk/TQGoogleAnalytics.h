/*
 * Declares a send-only facade: it takes no delegate, both methods return nothing, and the JSON
 * arguments are handed on as text without being parsed here.
 */
#pragma once

#include <string>

#include "sdk/TQAndroidWrapper.h"
#include "sdk/TQFacade.h"

namespace tessaro {

// Google Analytics events and user properties.
class TQGoogleAnalytics : public TQFacade<TQGoogleAnalytics> {
public:
    static constexpr std::string_view kJavaClass = "com.tessaro.sdk.vessa3d.TQGoogleAnalyticsWrapper";

    TQGoogleAnalytics();

    void trackEvent(const std::string& eventName, const std::string& paramsJson);
    void setUserProperties(const std::string& json);

private:
    TQAndroidWrapper wrapper_;
};

}  // namespace tessaro

#include "sdk/TQAdjust.h"

#include "sdk/TQSdkUtils.h"

namespace tessaro {

TQAdjust::TQAdjust() : wrapper_(kJavaClass) {}

void TQAdjust::trackEvent(const std::string& eventToken) {
    if (eventToken.empty()) {
        TQSdkUtils::LogError("trackEvent `eventToken` must not be empty.");
        return;
    }
    // Event tokens are settings of the build; the line says only that one was tracked.
    TQSdkUtils::LogDebug("trackEvent: an attribution event is tracked");
    wrapper_.Call("adjustTrackEvent", eventToken);
}

std::string TQAdjust::getCampaign() { return wrapper_.Call<std::string>("getCampaign"); }

bool TQAdjust::isHighQualityUserFromAds() { return wrapper_.Call<bool>("isHighQualityUserFromAds"); }

}  // namespace tessaro

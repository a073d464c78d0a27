/*
 * Declares the attribution facade, which reports events to one Java class and reads the install
 * campaign and a user-quality flag back as direct return values, without a delegate.
 */
#pragma once

#include <string>

#include "sdk/TQAndroidWrapper.h"
#include "sdk/TQFacade.h"

namespace tessaro {

// Attribution: events and the install campaign.
class TQAdjust : public TQFacade<TQAdjust> {
public:
    static constexpr std::string_view kJavaClass = "com.tessaro.sdk.vessa3d.TQAdjustWrapper";

    TQAdjust();

    void trackEvent(const std::string& eventToken);
    std::string getCampaign();
    bool isHighQualityUserFromAds();

private:
    TQAndroidWrapper wrapper_;
};

}  // namespace tessaro

#pragma once

#include <string>

#include "sdk/TQAndroidWrapper.h"
#include "sdk/TQFacade.h"

namespace tessaro {

// Receives the dynamic-link answers whole, as the SDK's JSON texts.
class ITQFirebaseDynamicLinkCallback {
public:
    virtual ~ITQFirebaseDynamicLinkCallback() = default;
    virtual void OnDynamicLinkCommon(const std::string& json) = 0;
};

// Dynamic links: short links that carry a payload, and the payload the app was opened with.
class TQFirebaseDynamicLink : public TQFacade<TQFirebaseDynamicLink> {
public:
    static constexpr std::string_view kJavaClass =
        "com.tessaro.sdk.vessa3d.dynamiclink.TQDynamiclinkVessaWrapper";

    TQFirebaseDynamicLink();

    // A second callback is registered too, with a warning.
    void SetDelegate(ITQFirebaseDynamicLinkCallback* callback);
    void buildShortDynamicLink(const std::string& payload);
    void requestPayload();

private:
    TQAndroidWrapper wrapper_;
    ITQFirebaseDynamicLinkCallback* callback_ = nullptr;
};

}  // namespace tessaro

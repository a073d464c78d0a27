#pragma once

#include <string>

#include "sdk/TQAndroidWrapper.h"
#include "sdk/TQFacade.h"

namespace tessaro {

// Receives the remote configuration's answers whole, as the SDK's JSON texts.
class ITQRemoteConfigCallback {
public:
    virtual ~ITQRemoteConfigCallback() = default;
    virtual void OnRemoteConfigCommon(const std::string& json) = 0;
};

// The SDK's remote configuration.
class TQRemoteConfig : public TQFacade<TQRemoteConfig> {
public:
    static constexpr std::string_view kJavaClass = "com.tessaro.sdk.vessa3d.config.TQConfigVessaWrapper";

    TQRemoteConfig();

    // A second callback is registered too, with a warning.
    void SetDelegate(ITQRemoteConfigCallback* callback);
    void FetchAndActivateConfig();

private:
    TQAndroidWrapper wrapper_;
    ITQRemoteConfigCallback* callback_ = nullptr;
};

}  // namespace tessaro

#pragma once

#include <string>

#include "sdk/TQAndroidWrapper.h"
#include "sdk/TQFacade.h"
#include "sdk/TQTypes.h"

namespace tessaro {

// The main analytics channel: events and user properties. Its first use records the device's graphics
// facts as set-once user properties.
class TQThinkingGame : public TQFacade<TQThinkingGame> {
public:
    static constexpr std::string_view kJavaClass = "com.tessaro.sdk.vessa3d.TQThinkinggameWrapper";

    TQThinkingGame();

    void TraceEvent(const std::string& eventName, const std::string& paramsJson);
    void UserSet(TQUserTraceType mode, const std::string& paramsJson);
    std::string GetDistinctId();

    // The graphics user properties of this device, as one JSON object.
    static std::string GraphicsPropertiesJson();

private:
    TQAndroidWrapper wrapper_;
};

}  // namespace tessaro

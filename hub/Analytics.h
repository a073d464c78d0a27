#pragma once

#include <string>

#include "hub/TrackParams.h"

namespace bingo {

class AnalyticsSink;

// The one way analytics events of the subsystems leave the program, without their knowing the SDK
// module: each call goes to the installed sink. The SDK module installs its analytics as the sink
// when the library loads, so events of the first frames (the splash) and of parts that run without
// the SDK module's object reach it too. With no sink an event goes nowhere. Main thread only.
namespace analytics {

// The sink stays installed for the life of the process; a second call replaces the first.
void InstallSink(AnalyticsSink& sink);

void TrackEvent(const std::string& eventName, TrackParams& params, bool attachCommon);
void TrackEvent(const std::string& eventName, const TrackIntParams& params);
// The event "ui_click" for a channel, with optional extra parameters.
void TrackUIClick(const std::string& channel, const TrackParams* extra = nullptr);
void TrackButtonClick(const std::string& btnName);
void TrackError(const std::string& errorName, const TrackParams* extra = nullptr);
void TrackEventBeforeLogin(const std::string& eventName);

}  // namespace analytics

}  // namespace bingo

#pragma once

#include <string>

#include "hub/TrackParams.h"

namespace bingo {

// Where the analytics front door (`analytics::TrackEvent`...) hands its events: the SDK module's
// analytics, which send them with the common parameters (and check that they come on the main thread).
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // Adds to `params` the common parameters it lacks when asked.
    virtual void TrackEvent(const std::string& eventName, TrackParams& params, bool attachCommon) = 0;
    virtual void TrackEvent(const std::string& eventName, const TrackIntParams& params) = 0;
    virtual void TrackUIClick(const std::string& channel, const TrackParams* extra) = 0;
    virtual void TrackButtonClick(const std::string& btnName) = 0;
    virtual void TrackError(const std::string& errorName, const TrackParams* extra) = 0;
    // A start-up marker.
    virtual void TrackEventBeforeLogin(const std::string& eventName) = 0;
};

}  // namespace bingo

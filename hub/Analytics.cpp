/*
 * Forwards each tracking call at once to the single installed sink. With no sink installed the
 * call is dropped, not queued for a later one.
 */
#include "hub/Analytics.h"

#include "hub/AnalyticsSink.h"

namespace bingo::analytics {

namespace {

// Returns a reference to the pointer so that InstallSink can assign through it.
AnalyticsSink*& Installed() {
    static AnalyticsSink* sink = nullptr;
    return sink;
}

template <class Send>
void ToSink(Send send) {
    if (AnalyticsSink* sink = Installed()) send(*sink);
}

}  // namespace

// Only the address is kept, so the sink must outlive every later tracking call; a second install
// replaces the first.
void InstallSink(AnalyticsSink& sink) { Installed() = &sink; }

// The parameters go on as a mutable reference, so changes made by the sink reach the caller.
void TrackEvent(const std::string& eventName, TrackParams& params, bool attachCommon) {
    ToSink([&](AnalyticsSink& sink) { sink.TrackEvent(eventName, params, attachCommon); });
}

void TrackEvent(const std::string& eventName, const TrackIntParams& params) {
    ToSink([&](AnalyticsSink& sink) { sink.TrackEvent(eventName, params); });
}

void TrackUIClick(const std::string& channel, const TrackParams* extra) {
    ToSink([&](AnalyticsSink& sink) { sink.TrackUIClick(channel, extra); });
}

void TrackButtonClick(const std::string& btnName) {
    ToSink([&](AnalyticsSink& sink) { sink.TrackButtonClick(btnName); });
}

void TrackError(const std::string& errorName, const TrackParams* extra) {
    ToSink([&](AnalyticsSink& sink) { sink.TrackError(errorName, extra); });
}

void TrackEventBeforeLogin(const std::string& eventName) {
    ToSink([&](AnalyticsSink& sink) { sink.TrackEventBeforeLogin(eventName); });
}

}  // namespace bingo::analytics

#include "hub/Analytics.h"
#include "hub/AnalyticsSink.h"
#include "sdk/VendorMan.h"

namespace bingo {

namespace {

// The SDK module's analytics, which are static, as the hub's sink.
class VendorManAnalyticsSink final : public AnalyticsSink {
public:
    void TrackEvent(const std::string& eventName, TrackParams& params, bool attachCommon) override {
        VendorMan::TrackEvent(eventName, params, attachCommon);
    }
    void TrackEvent(const std::string& eventName, const TrackIntParams& params) override {
        VendorMan::TrackEvent(eventName, params);
    }
    void TrackUIClick(const std::string& channel, const TrackParams* extra) override {
        VendorMan::TrackUIClick(channel, extra);
    }
    void TrackButtonClick(const std::string& btnName) override { VendorMan::TrackButtonClick(btnName); }
    void TrackError(const std::string& errorName, const TrackParams* extra) override {
        VendorMan::TrackError(errorName, extra);
    }
    void TrackEventBeforeLogin(const std::string& eventName) override {
        VendorMan::TrackEventBeforeLogin(eventName);
    }
};

// Installed when the library loads: the splash reports from the first frame, before the start-up
// makes the SDK module's object, and the analytics need no object of their own.
[[maybe_unused]] const bool kInstalled = [] {
    static VendorManAnalyticsSink sink;
    analytics::InstallSink(sink);
    return true;
}();

}  // namespace

}  // namespace bingo

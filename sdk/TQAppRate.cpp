/*
 * Asks Java for the in-app review and passes the three outcomes of the rating prompt to an
 * IDelegate. Each route hands over the text under "message", which is empty when the callback has
 * none.
 */
#include "sdk/TQAppRate.h"

#include "sdk/TQCallbackProxy.h"
#include "sdk/TQSdkUtils.h"

namespace tessaro {

namespace {

using D = TQAppRate::IDelegate;

const TQCallback::Routes<D>& AppRateRoutes() {
    // A static local, so the returned reference stays valid after the call.
    static const TQCallback::Routes<D> routes{
        {"OnAppRateClickClose",
         [](D& d, const TQCallback& c) { d.OnAppRateClickClose(c.GetText("message")); }},
        {"OnAppRateClickFeedback",
         [](D& d, const TQCallback& c) { d.OnAppRateClickFeedback(c.GetText("message")); }},
        {"OnAppRateClickRate", [](D& d, const TQCallback& c) { d.OnAppRateClickRate(c.GetText("message")); }},
    };
    return routes;
}

}  // namespace

TQAppRate::TQAppRate() : wrapper_(kJavaClass) {}

void TQAppRate::SetDelegate(IDelegate* delegate) {
    TQCallbackProxy::Register(wrapper_, "TQAppRate", delegate, AppRateRoutes(),
                              "sdkDelegate must not be null.");
}

// The Java method is named "inAppReview", unlike this one.
void TQAppRate::inAppReviewStore() { wrapper_.Call("inAppReview"); }

}  // namespace tessaro

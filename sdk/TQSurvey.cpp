/*
 * Connects the Java survey wrapper to a delegate. Registration hands over a route table keyed by
 * callback name; each row unpacks its callback's message text or error and calls the delegate
 * method of the same name.
 */
#include "sdk/TQSurvey.h"

#include "sdk/TQCallbackProxy.h"
#include "sdk/TQSdkUtils.h"

namespace tessaro {

namespace {

using D = TQSurvey::IDelegate;

const TQCallback::Routes<D>& SurveyRoutes() {
    static const TQCallback::Routes<D> routes{
        {"OnSurveySubmitSuccess",
         [](D& d, const TQCallback& c) { d.OnSurveySubmitSuccess(c.GetText("message")); }},
        {"OnSurveySubmitFail", [](D& d, const TQCallback& c) { d.OnSurveySubmitFail(c.GetError()); }},
    };
    return routes;
}

}  // namespace

TQSurvey::TQSurvey() : wrapper_(kJavaClass) {}

void TQSurvey::SetDelegate(IDelegate* delegate) {
    TQCallbackProxy::Register(wrapper_, "TQSurvey", delegate, SurveyRoutes(),
                              "`sdkDelegate` must not be null.");
}

}  // namespace tessaro

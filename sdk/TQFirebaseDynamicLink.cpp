/*
 * Sends dynamic-link requests to Java; the answers come back unparsed through the one callback
 * method.
 */
#include "sdk/TQFirebaseDynamicLink.h"

#include "sdk/TQCallbackProxy.h"

namespace tessaro {

TQFirebaseDynamicLink::TQFirebaseDynamicLink() : wrapper_(kJavaClass) {}

void TQFirebaseDynamicLink::SetDelegate(ITQFirebaseDynamicLinkCallback* callback) {
    // `callback_` is passed by reference, so RegisterWhole can record the new callback and notice
    // an earlier one.
    TQCallbackProxy::RegisterWhole(wrapper_, "TQFirebaseDynamicLink", callback, callback_,
                                   &ITQFirebaseDynamicLinkCallback::OnDynamicLinkCommon);
}

void TQFirebaseDynamicLink::buildShortDynamicLink(const std::string& payload) {
    wrapper_.Call("buildShortDynamicLink", payload);
}

void TQFirebaseDynamicLink::requestPayload() { wrapper_.Call("requestPayload"); }

}  // namespace tessaro

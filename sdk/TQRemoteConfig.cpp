/*
 * Asks Java to fetch and activate the configuration; answers reach the callback registered with
 * SetDelegate later, as unparsed text.
 */
#include "sdk/TQRemoteConfig.h"

#include "sdk/TQCallbackProxy.h"

namespace tessaro {

TQRemoteConfig::TQRemoteConfig() : wrapper_(kJavaClass) {}

void TQRemoteConfig::SetDelegate(ITQRemoteConfigCallback* callback) {
    TQCallbackProxy::RegisterWhole(wrapper_, "TQRemoteConfig", callback, callback_,
                                   &ITQRemoteConfigCallback::OnRemoteConfigCommon);
}

void TQRemoteConfig::FetchAndActivateConfig() { wrapper_.Call("fetchAndActivateConfig"); }

}  // namespace tessaro

/*
 * Opens the help screens and sets tags through the Java wrapper, and routes the one answer in its
 * table, the unread-message count, to the delegate.
 */
#include "sdk/TQHelpshift.h"

#include "sdk/TQCallbackProxy.h"
#include "sdk/TQSdkUtils.h"

namespace tessaro {

namespace {

// Static because the proxy built in SetDelegate refers to this table for as long as it lives.
const TQCallback::Routes<TQHelpshift::IDelegate>& HelpshiftRoutes() {
    static const TQCallback::Routes<TQHelpshift::IDelegate> routes{
        {"qpDidReceiveUnreadMessagesCount",
         [](TQHelpshift::IDelegate& d, const TQCallback& c) {
             d.qpDidReceiveUnreadMessagesCount(static_cast<int>(c.GetInt("hsMessagesCount")));
         }},
    };
    return routes;
}

}  // namespace

TQHelpshift::TQHelpshift() : wrapper_(kJavaClass) {}

void TQHelpshift::SetDelegate(IDelegate* delegate) {
    TQCallbackProxy::Register(wrapper_, "TQHelpshift", delegate, HelpshiftRoutes(),
                              "sdkDelegate must not be null.");
}

void TQHelpshift::ShowConversation() { wrapper_.Call("showConversation"); }

void TQHelpshift::ShowFAQs() { wrapper_.Call("showFAQs"); }

void TQHelpshift::SetCustomTags(const std::string& tagsJson) {
    // Only emptiness is checked; the tags are not parsed, so malformed JSON would still be passed
    // to Java.
    if (tagsJson.empty()) {
        TQSdkUtils::LogError("SetCustomTags tagsJson is null");
        return;
    }
    TQSdkUtils::LogDebug(" SetCustomTags: " + tagsJson + ".");
    wrapper_.Call("setCustomTags", tagsJson);
}

}  // namespace tessaro

/*
 * Forwards Facebook requests to the Java wrapper by method name and routes the SDK's answers to a
 * delegate. SetDelegate gives Java a proxy tied to the route table; the callback name in an answer
 * picks an entry, which takes the needed fields out of the callback and calls one delegate method.
 * Requests return nothing, so GetUserData's outcome is heard only through the delegate.
 */
#include "sdk/TQFacebook.h"

#include "sdk/TQCallbackProxy.h"
#include "sdk/TQSdkUtils.h"

namespace tessaro {

namespace {

using D = TQFacebook::IDelegate;
using C = TQCallback;
using Routes = TQCallback::Routes<D>;

// A user text that cannot be read is answered as an unreadable error, so the requester hears back.
void DeliverUser(D& delegate, const C& callback) {
    // The user is nested as text in the `message` field and needs a reading of its own; the
    // delegate then gets exactly one of the two calls.
    if (const auto user = TQSocialUser::FromMessage(callback.GetText("message"))) {
        delegate.OnGetUserDataSuccess(*user);
    } else {
        TQSdkUtils::LogError("OnGetUserDataSuccess: the user data cannot be read");
        delegate.OnGetUserDataError(TQError(TQError::kUnreadable));
    }
}

// The table is static because a routing proxy keeps a reference to it, not a copy, and may be
// called long after SetDelegate returns. Keys must match the SDK's callback names letter for
// letter, including the ones that start with a small "on".
const Routes& FacebookRoutes() {
    static const Routes routes{
        {"OnGetUserDataSuccess", DeliverUser},
        {"OnFacebookAskPermissionSuccess",
         [](D& d, const C& c) { d.OnFacebookAskPermissionSuccess(c.GetText("message")); }},
        {"OnFacebookAskPermissionFail",
         [](D& d, const C& c) { d.OnFacebookAskPermissionFail(c.GetText("message"), c.GetError()); }},
        {"OnGetGameFriendsSuccess",
         [](D& d, const C& c) { d.OnGetGameFriendsSuccess(c.GetText("message")); }},
        {"OnGetGameInvitableFriendsSuccess",
         [](D& d, const C& c) { d.OnGetGameInvitableFriendsSuccess(c.GetText("message")); }},
        {"OnGetFacebookGetGameFriendsQpid",
         [](D& d, const C& c) { d.OnGetFacebookGetGameFriendsQpid(c.GetText("message")); }},
        {"OnSendGameRequestSuccess", [](D& d, const C& c) { d.OnSendGameRequestSuccess(c.Text()); }},
        {"OnShareSuccess", [](D& d, const C& c) { d.OnShareSuccess(c.GetText("post_id")); }},
        {"OnOpenGraphStoryShareSuccess",
         [](D& d, const C& c) { d.OnOpenGraphStoryShareSuccess(c.GetText("post_id")); }},
        {"onGetPayloadSuccess", [](D& d, const C& c) { d.onGetPayloadSuccess(c.GetText("payload")); }},
        {"OnGetUserDataError", [](D& d, const C& c) { d.OnGetUserDataError(c.GetError()); }},
        {"OnGetGameFriendsError", [](D& d, const C& c) { d.OnGetGameFriendsError(c.GetError()); }},
        {"OnGetFacebookGetGameFriendsQpidError",
         [](D& d, const C& c) { d.OnGetFacebookGetGameFriendsQpidError(c.GetError()); }},
        {"OnGetGameInvitableFriendsError",
         [](D& d, const C& c) { d.OnGetGameInvitableFriendsError(c.GetError()); }},
        {"OnSendGameRequestError", [](D& d, const C& c) { d.OnSendGameRequestError(c.GetError()); }},
        {"OnShareError", [](D& d, const C& c) { d.OnShareError(c.GetError()); }},
        {"OnOpenGraphStoryShareError", [](D& d, const C& c) { d.OnOpenGraphStoryShareError(c.GetError()); }},
        {"onGetPayloadFailed", [](D& d, const C& c) { d.onGetPayloadFailed(c.GetError()); }},
    };
    return routes;
}

}  // namespace

TQFacebook::TQFacebook() : wrapper_(kJavaClass) {}

// IDelegate does not derive from `engine::Tracked`, so the proxy looks for a liveness token by a
// dynamic cast on the actual object. A delegate without one must outlive the proxy. Register's
// result is dropped, so a null delegate shows only in the log.
void TQFacebook::SetDelegate(IDelegate* delegate) {
    TQCallbackProxy::Register(wrapper_, "TQFacebook", delegate, FacebookRoutes(),
                              " `sdkDelegate` must not be null.");
}

void TQFacebook::GetUserData() { wrapper_.Call("getUserData"); }

void TQFacebook::LogEvent(const std::string& eventName) {
    // An empty name stops here with a log line and never reaches Java.
    if (eventName.empty()) {
        TQSdkUtils::LogError("LogEvent `eventName` must not be empty.");
        return;
    }
    wrapper_.Call("logEvent", eventName);
}

}  // namespace tessaro

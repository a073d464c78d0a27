/*
 * Declares the facade through which the game asks for Facebook data and logs events. Requests go
 * out through one Java wrapper and return nothing; answers arrive later on the main thread, as
 * calls to the delegate, mostly in success and error pairs.
 */
#pragma once

#include <string>

#include "sdk/TQAndroidWrapper.h"
#include "sdk/TQError.h"
#include "sdk/TQFacade.h"
#include "sdk/TQSocialUser.h"

namespace tessaro {

// The Facebook account of the session: its user data and app events. Friend lists and share results
// arrive as the SDK's JSON texts.
class TQFacebook : public TQFacade<TQFacebook> {
public:
    static constexpr std::string_view kJavaClass = "com.tessaro.sdk.vessa3d.TQFacebookWrapper";

    // Methods in slot order.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void OnFacebookAskPermissionSuccess(const std::string& resultJson) = 0;
        virtual void OnFacebookAskPermissionFail(const std::string& permission, const TQError& error) = 0;
        virtual void OnGetUserDataSuccess(const TQSocialUser& user) = 0;
        // Also called when a success answer arrives whose user text cannot be read, then with code
        // 9999.
        virtual void OnGetUserDataError(const TQError& error) = 0;
        virtual void OnGetGameFriendsSuccess(const std::string& friends) = 0;
        virtual void OnGetGameFriendsError(const TQError& error) = 0;
        virtual void OnGetFacebookGetGameFriendsQpid(const std::string& message) = 0;
        virtual void OnGetFacebookGetGameFriendsQpidError(const TQError& error) = 0;
        virtual void OnGetGameInvitableFriendsSuccess(const std::string& friends) = 0;
        virtual void OnGetGameInvitableFriendsError(const TQError& error) = 0;
        // `result` is the whole callback text, unlike the share results below, which are a single
        // field.
        virtual void OnSendGameRequestSuccess(const std::string& result) = 0;
        virtual void OnSendGameRequestError(const TQError& error) = 0;
        // `result` is the value of `post_id` alone, not a JSON document.
        virtual void OnShareSuccess(const std::string& result) = 0;
        virtual void OnShareError(const TQError& error) = 0;
        virtual void OnOpenGraphStoryShareSuccess(const std::string& result) = 0;
        virtual void OnOpenGraphStoryShareError(const TQError& error) = 0;
        // `result` is the value of the answer's `payload` field.
        virtual void onGetPayloadSuccess(const std::string& result) = 0;
        virtual void onGetPayloadFailed(const TQError& error) = 0;
    };

    TQFacebook();

    // The delegate is not owned; the caller keeps it alive or makes it `engine::Tracked`.
    void SetDelegate(IDelegate* delegate);
    void GetUserData();
    void LogEvent(const std::string& eventName);

private:
    TQAndroidWrapper wrapper_;
};

}  // namespace tessaro

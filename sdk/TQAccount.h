/*
 * Declares the account facade, whose operations go out through a wrapper around one Java class and
 * whose results come back through a delegate. Operations other than IsUserLoggedIn return nothing,
 * so a caller learns of an outcome through the IDelegate methods. A further callback needs both a
 * method in IDelegate and an entry under its name in the route table of the source file.
 */
#pragma once

#include <string>
#include <vector>

#include "sdk/TQAccountType.h"
#include "sdk/TQAndroidWrapper.h"
#include "sdk/TQError.h"
#include "sdk/TQFacade.h"
#include "sdk/TQSession.h"
#include "sdk/TQSocialInfo.h"
#include "sdk/TQTypes.h"

namespace tessaro {

// Accounts of the SDK: sign-in, binding of social accounts, sign-out.
class TQAccount : public TQFacade<TQAccount> {
public:
    static constexpr std::string_view kJavaClass = "com.tessaro.sdk.vessa3d.TQAccountWrapper";

    // Methods in slot order. A session that could not be read arrives as null.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        // The session pointer is valid only during the call; copy the session to keep it.
        virtual void OnLoginSuccess(const TQSession* session) = 0;
        virtual void OnLoginError(const TQError& error) = 0;
        virtual void OnResetPasswordSuccess(const std::string& qpid) = 0;
        virtual void OnResetPasswordError(const TQError& error) = 0;
        virtual void OnLogout() = 0;
        virtual void OnBindAccountSuccess(const TQSession* session) = 0;
        virtual void OnBindAccountError(const TQError& error) = 0;
        virtual void OnBindOrLoginWithAgainConfirm(const std::string& qpid) = 0;
        // `isBind` comes from the callback's "isbind" value, which must be present for this method
        // to be called.
        virtual void OnBindOrLoginSuccess(bool isBind, const TQSession* session) = 0;
        virtual void OnBindOrLoginError(const TQError& error) = 0;
        virtual void OnCloseUserCenter() = 0;
        // `uid` carries the text under "qpid"; `socialDetail` is empty when the callback has no
        // social details.
        virtual void OnGetBindInfoSuccess(const std::string& uid,
                                          const std::vector<TQSocialInfo>& socialDetail,
                                          const std::string& email) = 0;
        virtual void OnGetBindInfoError(const TQError& error) = 0;
        // `message` receives the text under "qpid", as in OnResetPasswordSuccess.
        virtual void OnResetMobilePasswordSuccess(const std::string& message) = 0;
        virtual void OnResetMobilePasswordError(const TQError& error) = 0;
        virtual void OnSendSmsCodeSuccess() = 0;
        virtual void OnSendSmsCodeError(const TQError& error) = 0;
        virtual void OnCountryCallingCodeSuccess(const std::string& message) = 0;
        virtual void OnCountryCallingCodeError(const TQError& error) = 0;
        virtual void OnSwitchPGSAccountStatus(TQSwitchAccountStatus status, TQAccountType accountType,
                                              bool needLogOut, const std::string& currentQpid,
                                              const std::string& toQpid) = 0;
    };

    TQAccount();

    void SetDelegate(IDelegate* delegate);
    bool IsUserLoggedIn();
    void Login(TQAccountType accountType);
    void Logout();
    void GetBindInfo();
    void BindOrLogin(TQAccountType accountType);

private:
    // Bound to kJavaClass at construction; if that class is missing, the operations above do
    // nothing.
    TQAndroidWrapper wrapper_;
};

}  // namespace tessaro

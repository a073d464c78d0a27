/*
 * Writes the callbacks of several SDK facades into one list of text, so a test can compare what
 * was called, with which arguments and in what order. Each override builds a single string and
 * hands it to Add, which appends it and then throws if throwNext is set. Errors and sessions pass
 * through the Describe overloads, which bring their own parentheses. Method names are spelled out
 * in the text, so renaming an override means changing its string as well. Arguments are joined in
 * without quoting or escaping, so one that holds a comma reads like two.
 */
#pragma once

#include <string>
#include <vector>

#include "sdk/TQAccount.h"
#include "sdk/TQAppRate.h"
#include "sdk/TQFacebook.h"
#include "sdk/TQFirebaseDynamicLink.h"
#include "sdk/TQHelpshift.h"
#include "sdk/TQRemoteConfig.h"
#include "sdk/TQSdk.h"
#include "sdk/TQSurvey.h"

namespace bingo::testing {

// A delegate of every facade that writes each call down as "Method(args)".
class RecordingDelegate : public tessaro::TQSdk::IDelegate,
                          public tessaro::TQAccount::IDelegate,
                          public tessaro::TQFacebook::IDelegate,
                          public tessaro::TQSurvey::IDelegate,
                          public tessaro::TQHelpshift::IDelegate,
                          public tessaro::TQAppRate::IDelegate,
                          public tessaro::ITQRemoteConfigCallback,
                          public tessaro::ITQFirebaseDynamicLinkCallback {
public:
    // Oldest call first, across all the facades, so the order between callbacks of different
    // facades can be checked too.
    std::vector<std::string> calls;
    // When set, the next delegate call throws after it is written down.
    bool throwNext = false;

    // Code 7 without an extra gives "(7, <null>)", while an empty extra gives "(7, )", so the two
    // cases stay apart.
    static std::string Describe(const tessaro::TQError& error);
    // Takes a pointer because a callback may come without a session; null gives "(<no session>)"
    // and is not dereferenced.
    static std::string Describe(const tessaro::TQSession* session);

    void OnSdkInstallSuccess(const std::string& config) override {
        // An empty config gives "OnSdkInstallSuccess()", the same form as a callback that has no
        // arguments.
        Add("OnSdkInstallSuccess(" + config + ")");
    }
    void OnSdkInstallError(const tessaro::TQError& error) override {
        // The parentheses come from Describe; adding them here would double them.
        Add("OnSdkInstallError" + Describe(error));
    }
    void OnReceiveNotificationMessage(const std::string& channel, int foreground,
                                      const std::string& message) override {
        Add("OnReceiveNotificationMessage(" + channel + ", " + std::to_string(foreground) + ", " + message +
            ")");
    }
    void OnPushNotificationClickBack(const std::string& message) override {
        Add("OnPushNotificationClickBack(" + message + ")");
    }
    void OnNotificationAuthorizationStatus(tessaro::TQNotificationAuthorizationStatus status) override {
        // The status is written as its number, so a status of value 2 reads
        // "OnNotificationAuthorizationStatus(2)". Renumbering the enum would change the expected
        // texts.
        Add("OnNotificationAuthorizationStatus(" + std::to_string(static_cast<int>(status)) + ")");
    }
    void OnGetNotificationAuthorizationStatus(tessaro::TQNotificationAuthorizationStatus status) override {
        Add("OnGetNotificationAuthorizationStatus(" + std::to_string(static_cast<int>(status)) + ")");
    }
    void OnRequestIDFATrackingAuthorization(tessaro::TQIDFAAuthorizationStatus status) override {
        Add("OnRequestIDFATrackingAuthorization(" + std::to_string(static_cast<int>(status)) + ")");
    }
    void OnSdkPushRegisterReadyMessage(bool isRegister, const std::string& pushToken) override {
        // Starting from a std::string is needed: the literal and the result of the conditional are
        // both plain character pointers, which cannot be added.
        Add(std::string("OnSdkPushRegisterReadyMessage(") + (isRegister ? "true" : "false") + ", " +
            pushToken + ")");
    }
    void OnReceiveMarketingMessage(const std::string& message) override {
        Add("OnReceiveMarketingMessage(" + message + ")");
    }
    void OnRequestPermissionResult(const std::map<std::string, std::string>& permissions) override {
        std::string text = "OnRequestPermissionResult(";
        // A std::map is walked in key order, so the text does not depend on the order of
        // insertion. Each pair ends with a semicolon: b=1 and a=0 give "(a=0;b=1;)", and an empty
        // map gives "()".
        for (const auto& [key, value] : permissions) text += key + "=" + value + ";";
        Add(text + ")");
    }
    void OnQueryDeviceLevelSuccess(const std::string& message) override {
        Add("OnQueryDeviceLevelSuccess(" + message + ")");
    }
    void OnQueryDeviceLevelFail() override { Add("OnQueryDeviceLevelFail()"); }
    // The small first letter is part of the interface's method name and is kept in the text, so a
    // comparison must use it too.
    void clipPhotoPathSuccess(const std::string& path) override { Add("clipPhotoPathSuccess(" + path + ")"); }
    void clipPhotoPathFailed(const tessaro::TQError& error) override {
        Add("clipPhotoPathFailed" + Describe(error));
    }

    void OnLoginSuccess(const tessaro::TQSession* session) override {
        // A login reported without a session reads "OnLoginSuccess(<no session>)" and does not
        // crash the recorder.
        Add("OnLoginSuccess" + Describe(session));
    }
    void OnLoginError(const tessaro::TQError& error) override { Add("OnLoginError" + Describe(error)); }
    void OnResetPasswordSuccess(const std::string& qpid) override {
        Add("OnResetPasswordSuccess(" + qpid + ")");
    }
    void OnResetPasswordError(const tessaro::TQError& error) override {
        Add("OnResetPasswordError" + Describe(error));
    }
    void OnLogout() override { Add("OnLogout()"); }
    void OnBindAccountSuccess(const tessaro::TQSession* session) override {
        Add("OnBindAccountSuccess" + Describe(session));
    }
    void OnBindAccountError(const tessaro::TQError& error) override {
        Add("OnBindAccountError" + Describe(error));
    }
    void OnBindOrLoginWithAgainConfirm(const std::string& qpid) override {
        Add("OnBindOrLoginWithAgainConfirm(" + qpid + ")");
    }
    void OnBindOrLoginSuccess(bool isBind, const tessaro::TQSession* session) override {
        // Gives two groups, the flag and then the session: with no session,
        // "OnBindOrLoginSuccess(true)(<no session>)".
        Add(std::string("OnBindOrLoginSuccess(") + (isBind ? "true" : "false") + ")" + Describe(session));
    }
    void OnBindOrLoginError(const tessaro::TQError& error) override {
        Add("OnBindOrLoginError" + Describe(error));
    }
    void OnCloseUserCenter() override { Add("OnCloseUserCenter()"); }
    void OnGetBindInfoSuccess(const std::string& uid, const std::vector<tessaro::TQSocialInfo>& detail,
                              const std::string& email) override {
        std::string text = "OnGetBindInfoSuccess(" + uid + ", [";
        // Entries keep the order of the vector, and each ends with a semicolon, the last one too.
        // For uid "u1", no entries and an empty email the text is "OnGetBindInfoSuccess(u1, [],
        // )".
        for (const auto& info : detail) {
            text += std::string(tessaro::TQAccountTypeName(info.AccountType)) + ":" + info.SnsId + ":" +
                    info.SnsName + ";";
        }
        Add(text + "], " + email + ")");
    }
    void OnGetBindInfoError(const tessaro::TQError& error) override {
        Add("OnGetBindInfoError" + Describe(error));
    }
    void OnResetMobilePasswordSuccess(const std::string& message) override {
        Add("OnResetMobilePasswordSuccess(" + message + ")");
    }
    void OnResetMobilePasswordError(const tessaro::TQError& error) override {
        Add("OnResetMobilePasswordError" + Describe(error));
    }
    void OnSendSmsCodeSuccess() override { Add("OnSendSmsCodeSuccess()"); }
    void OnSendSmsCodeError(const tessaro::TQError& error) override {
        Add("OnSendSmsCodeError" + Describe(error));
    }
    void OnCountryCallingCodeSuccess(const std::string& message) override {
        Add("OnCountryCallingCodeSuccess(" + message + ")");
    }
    void OnCountryCallingCodeError(const tessaro::TQError& error) override {
        Add("OnCountryCallingCodeError" + Describe(error));
    }
    void OnSwitchPGSAccountStatus(tessaro::TQSwitchAccountStatus status, tessaro::TQAccountType type,
                                  bool needLogOut, const std::string& currentQpid,
                                  const std::string& toQpid) override {
        // The status goes in as a number but the account type by name. There are five fields
        // whatever the values, so an empty currentQpid leaves a visible gap between two commas.
        Add("OnSwitchPGSAccountStatus(" + std::to_string(static_cast<int>(status)) + ", " +
            std::string(tessaro::TQAccountTypeName(type)) + ", " + (needLogOut ? "true" : "false") + ", " +
            currentQpid + ", " + toQpid + ")");
    }

    void OnFacebookAskPermissionSuccess(const std::string& r) override {
        Add("OnFacebookAskPermissionSuccess(" + r + ")");
    }
    void OnFacebookAskPermissionFail(const std::string& p, const tessaro::TQError& e) override {
        // The first argument has parentheses of its own and the error follows in a second pair, as
        // in "OnFacebookAskPermissionFail(x)(7, <null>)".
        Add("OnFacebookAskPermissionFail(" + p + ")" + Describe(e));
    }
    void OnGetUserDataSuccess(const tessaro::TQSocialUser& user) override {
        // No parentheses are added here, so what follows the method name is exactly what ToString
        // returns.
        Add("OnGetUserDataSuccess" + user.ToString());
    }
    void OnGetUserDataError(const tessaro::TQError& e) override { Add("OnGetUserDataError" + Describe(e)); }
    void OnGetGameFriendsSuccess(const std::string& f) override { Add("OnGetGameFriendsSuccess(" + f + ")"); }
    void OnGetGameFriendsError(const tessaro::TQError& e) override {
        Add("OnGetGameFriendsError" + Describe(e));
    }
    void OnGetFacebookGetGameFriendsQpid(const std::string& m) override {
        Add("OnGetFacebookGetGameFriendsQpid(" + m + ")");
    }
    void OnGetFacebookGetGameFriendsQpidError(const tessaro::TQError& e) override {
        Add("OnGetFacebookGetGameFriendsQpidError" + Describe(e));
    }
    void OnGetGameInvitableFriendsSuccess(const std::string& f) override {
        Add("OnGetGameInvitableFriendsSuccess(" + f + ")");
    }
    void OnGetGameInvitableFriendsError(const tessaro::TQError& e) override {
        Add("OnGetGameInvitableFriendsError" + Describe(e));
    }
    void OnSendGameRequestSuccess(const std::string& r) override {
        Add("OnSendGameRequestSuccess(" + r + ")");
    }
    void OnSendGameRequestError(const tessaro::TQError& e) override {
        Add("OnSendGameRequestError" + Describe(e));
    }
    void OnShareSuccess(const std::string& r) override { Add("OnShareSuccess(" + r + ")"); }
    void OnShareError(const tessaro::TQError& e) override { Add("OnShareError" + Describe(e)); }
    void OnOpenGraphStoryShareSuccess(const std::string& r) override {
        Add("OnOpenGraphStoryShareSuccess(" + r + ")");
    }
    void OnOpenGraphStoryShareError(const tessaro::TQError& e) override {
        Add("OnOpenGraphStoryShareError" + Describe(e));
    }
    void onGetPayloadSuccess(const std::string& r) override { Add("onGetPayloadSuccess(" + r + ")"); }
    void onGetPayloadFailed(const tessaro::TQError& e) override { Add("onGetPayloadFailed" + Describe(e)); }

    void OnSurveySubmitSuccess(const std::string& m) override { Add("OnSurveySubmitSuccess(" + m + ")"); }
    void OnSurveySubmitFail(const tessaro::TQError& e) override { Add("OnSurveySubmitFail" + Describe(e)); }
    void qpDidReceiveUnreadMessagesCount(int count) override {
        // The count is written as it comes, with no check of its range; -1 would read "(-1)".
        Add("qpDidReceiveUnreadMessagesCount(" + std::to_string(count) + ")");
    }
    void OnAppRateClickFeedback(const std::string& m) override { Add("OnAppRateClickFeedback(" + m + ")"); }
    void OnAppRateClickRate(const std::string& m) override { Add("OnAppRateClickRate(" + m + ")"); }
    void OnAppRateClickClose(const std::string& m) override { Add("OnAppRateClickClose(" + m + ")"); }
    // The JSON is kept as raw text and not parsed, so spacing and key order matter when a test
    // compares it.
    void OnRemoteConfigCommon(const std::string& json) override { Add("OnRemoteConfigCommon(" + json + ")"); }
    void OnDynamicLinkCommon(const std::string& json) override { Add("OnDynamicLinkCommon(" + json + ")"); }

private:
    // The string is taken by value so that it can be moved into the list. An exception thrown here
    // passes through the override into the code that called it, with the entry already in `calls`.
    void Add(std::string call);
};

}  // namespace bingo::testing

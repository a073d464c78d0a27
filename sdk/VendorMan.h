#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/Tracked.h"
#include "hub/GameModule.h"
#include "hub/TrackParams.h"
#include "sdk/TQAccount.h"
#include "sdk/TQAppRate.h"
#include "sdk/TQAuthenticationData.h"
#include "sdk/TQFacebook.h"
#include "sdk/TQFirebaseDynamicLink.h"
#include "sdk/TQHelpshift.h"
#include "sdk/TQRemoteConfig.h"
#include "sdk/TQSdk.h"
#include "sdk/TQSurvey.h"
#include "sdk/VendorGameBridge.h"

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace bingo {

class UpdateCom;

// The shell module that owns the platform SDK: it starts the SDK, is the delegate of every SDK facade,
// runs login, bind-or-login, logout and the automatic re-login, keeps the session and the account id,
// turns SDK answers into bus events and game events, and is the front door of every analytics event.
// The hub holds the one instance (`GameEntity::Vendor`). Main thread only: SDK answers reach it
// through the facade layer's per-frame drain.
class VendorMan : public GameModule,
                  public tessaro::TQSdk::IDelegate,
                  public tessaro::TQAccount::IDelegate,
                  public tessaro::TQFacebook::IDelegate,
                  public tessaro::TQSurvey::IDelegate,
                  public tessaro::TQHelpshift::IDelegate,
                  public tessaro::TQAppRate::IDelegate,
                  public tessaro::ITQRemoteConfigCallback,
                  public tessaro::ITQFirebaseDynamicLinkCallback,
                  public Tracked {
public:
    using IntParams = TrackIntParams;

    static constexpr std::string_view GoogleEvent_InstallSource = "install_source";
    static constexpr std::string_view GoogleEvent_PassFirst = "pass_first";
    static constexpr std::string_view ABTestKey = "ABTestConfig";
    static constexpr std::string_view kCustomQpidKey = "CUSTOM_QPID";

    // --- Instance state -----------------------------------------------------------------------------
    bool IsUserClickRemoveBtn = false;  // for the game module
    tessaro::TQAuthenticationData AuthenticationData;
    bool IOSAccDeleting = false;
    std::optional<tessaro::TQSession> ActiveTQSession;
    std::optional<tessaro::TQSocialUser> ActiveFBUser;
    tessaro::TQAccountType mLastAccountType = tessaro::TQAccountType::QPAccountTypeUnknown;
    // Set by the game module before a logout that must be followed by a login of the same type.
    bool ReloginAfterLogout = false;
    std::set<tessaro::TQAccountType> BindAccountSet;

    VendorMan();
    ~VendorMan() override;

    // --- Life ---------------------------------------------------------------------------------------
    void Init() override;
    void Shutdown() override;
    // Starts the SDK, or reports it started when an earlier start in this process installed it.
    void InitTQSdk();

    // --- Accounts -----------------------------------------------------------------------------------
    // The account id every subsystem uses: the developer override in developer builds, else the
    // session's, else empty.
    std::string GetQpid();
    // The developer override of the account id, kept in the preference "CUSTOM_QPID".
    std::string CustomQpid();
    void SetCustomQpid(const std::string& qpid);
    // Binds the account type when a user is signed in (or signs in with it), else signs in with it.
    void TryLogin(tessaro::TQAccountType accountType, bool isFromSettings);
    void Logout();
    void LoginUseLastAccount();
    bool HasBindSocialPlatform(tessaro::TQAccountType accountType) const;
    void OnVantorParsed(const std::any& payload);
    bool SessionExpireRelogin() const { return sessionExpireRelogin_; }

    // The game module's side; a shell without a game module answers as the base does.
    void SetGameBridge(std::unique_ptr<VendorGameBridge> bridge);

    // --- Analytics ----------------------------------------------------------------------------------
    static void TrackEvent(const std::string& eventName, const std::string& paramsJson);
    // Adds to `params` the common parameters it lacks when asked (the caller's values win, and its map
    // keeps the added entries).
    static void TrackEvent(const std::string& eventName, TrackParams& params, bool attachCommon);
    static void TrackEvent(const std::string& eventName, const IntParams& params);
    static void UserSet(const std::string& key, const std::string& value);
    static void UserSetOnce(const std::string& key, const std::string& value);
    static void RefreshCommonEvent(float daysFromRegister);
    static void UpdateCommonEvent(const std::string& key, const std::string& value);
    static void TrackFunnel(std::int32_t funnelStep, const TrackParams* extra = nullptr);
    static void TrackUIClick(const std::string& channel, const TrackParams* extra = nullptr);
    static void TrackUIOpen(const std::string& uiName, bool isOpen, bool isInQueue);
    static void TrackButtonClick(const std::string& btnName);
    static void TrackError(const std::string& errorName, const TrackParams* extra = nullptr);
    static void TrackAdjust(const std::string& token);
    static void TrackFirebase(const std::string& key, const std::string& content);
    static void TrackFacebook(const std::string& eventName);
    // A start-up marker: logged, nothing sent.
    static void TrackEventBeforeLogin(const std::string& eventName, const TrackParams* pairs = nullptr);
    static void TrackEventPassFirst();
    void GoogleEvent(const std::string& eventName, const std::string& paramsJson);
    void GoogleEvent(const std::string& eventName, const TrackParams& params);
    void GoogleSetUserProperty(const std::string& json);
    void GoogleSetUserProperty(const TrackParams& properties);
    bool IsHighQualityUserFromAds();
    std::string GetCampaign();
    // Reports the install source once per install.
    void TraceUserInstallSource();
    void TraceABTestingEvent();

    // --- Player services ----------------------------------------------------------------------------
    // One entry of a list for `SetRepeatedList2DValue`.
    using ListEntry = std::variant<std::int64_t, std::uint64_t, double, bool, std::string>;
    using ListValue = std::vector<ListEntry>;
    static constexpr std::string_view kEliteKpPrefKey = "HSTAG_ELITEKP";
    static constexpr std::string_view kNotificationRewardsTitle = "Notification Rewards";

    // The help desk: packs the newest logs so they can be attached, resets the unread count, sets the
    // custom tags, then opens the conversation or the FAQ.
    static void ShowHelpShiftConversation();
    static void ShowHelpShiftFAQs();
    static void SetHelpShiftCustomTag();
    static void ShowAppRate();
    // The app's store page, opened through the engine ("market://details?id=" + the identifier).
    void GotoAppStore();
    void RequestDynamicLinkPayload();
    void BuildShortLink(const std::string& payload);
    // Asks for the remote configuration only when its facade already exists.
    void RequestRemoteConfig();
    // Replaces the repeated message field of `conf` whose lower-camel-case name is `propNname` with one
    // element per entry of `value` (a `ListValue`), each with its field "value" set to the entry. The
    // field and every entry are checked first: on any mismatch nothing changes and the answer is false.
    static bool SetRepeatedList2DValue(google::protobuf::Message& conf, const std::string& propNname,
                                       const std::any& value);
    // The text with its first character upper-cased; "" stays "".
    static std::string ToCamel(const std::string& text);

    // --- Process-wide state -------------------------------------------------------------------------
    // The common analytics parameters.
    static TrackParams& DictCommonTrackEvent();
    static std::string& InstallSource();
    static std::string& ABTestGroup();
    // [test name, group] pairs set by the game module; none until it sets them.
    static std::optional<std::vector<std::vector<std::string>>>& ABTestEventData();
    static bool& Tuto806Showing();
    static std::int32_t& HelpShiftNewsCount();
    static void ResetForTesting();

    // --- iOS account services -----------------------------------------------------------------------
    virtual void OnRemoveIOSAccountStatus(const std::string& qpid, std::int32_t status);
    virtual void OnRemoveIOSAccountSuccess(const std::string& qpid);
    virtual void OnRemoveIOSAccountError(const tessaro::TQError& error);
    virtual void OnAuthenticationSuccess(const tessaro::TQAuthenticationData& data);
    virtual void OnAuthenticationError(const tessaro::TQError& error);

    // --- TQSdk::IDelegate ---------------------------------------------------------------------------
    void OnSdkInstallSuccess(const std::string& config) override;
    void OnSdkInstallError(const tessaro::TQError& error) override;
    void OnReceiveNotificationMessage(const std::string& channel, int isAppInForeground,
                                      const std::string& message) override;
    void OnPushNotificationClickBack(const std::string& message) override;
    void OnNotificationAuthorizationStatus(tessaro::TQNotificationAuthorizationStatus status) override;
    void OnGetNotificationAuthorizationStatus(tessaro::TQNotificationAuthorizationStatus status) override;
    void OnRequestIDFATrackingAuthorization(tessaro::TQIDFAAuthorizationStatus status) override;
    void OnSdkPushRegisterReadyMessage(bool isRegister, const std::string& pushToken) override;
    void OnReceiveMarketingMessage(const std::string& message) override;
    void OnRequestPermissionResult(const std::map<std::string, std::string>& permissions) override;
    void OnQueryDeviceLevelSuccess(const std::string& message) override;
    void OnQueryDeviceLevelFail() override;
    void clipPhotoPathSuccess(const std::string& path) override;
    void clipPhotoPathFailed(const tessaro::TQError& error) override;

    // --- TQAccount::IDelegate -----------------------------------------------------------------------
    void OnLoginSuccess(const tessaro::TQSession* session) override;
    void OnLoginError(const tessaro::TQError& error) override;
    void OnResetPasswordSuccess(const std::string& qpid) override;
    void OnResetPasswordError(const tessaro::TQError& error) override;
    void OnLogout() override;
    void OnBindAccountSuccess(const tessaro::TQSession* session) override;
    void OnBindAccountError(const tessaro::TQError& error) override;
    void OnBindOrLoginWithAgainConfirm(const std::string& qpid) override;
    void OnBindOrLoginSuccess(bool isBind, const tessaro::TQSession* session) override;
    void OnBindOrLoginError(const tessaro::TQError& error) override;
    void OnCloseUserCenter() override;
    void OnGetBindInfoSuccess(const std::string& uid, const std::vector<tessaro::TQSocialInfo>& socialDetail,
                              const std::string& email) override;
    void OnGetBindInfoError(const tessaro::TQError& error) override;
    void OnResetMobilePasswordSuccess(const std::string& message) override;
    void OnResetMobilePasswordError(const tessaro::TQError& error) override;
    void OnSendSmsCodeSuccess() override;
    void OnSendSmsCodeError(const tessaro::TQError& error) override;
    void OnCountryCallingCodeSuccess(const std::string& message) override;
    void OnCountryCallingCodeError(const tessaro::TQError& error) override;
    void OnSwitchPGSAccountStatus(tessaro::TQSwitchAccountStatus status, tessaro::TQAccountType accountType,
                                  bool needLogOut, const std::string& currentQpid,
                                  const std::string& toQpid) override;

    // --- TQFacebook::IDelegate ----------------------------------------------------------------------
    void OnFacebookAskPermissionSuccess(const std::string& resultJson) override;
    void OnFacebookAskPermissionFail(const std::string& permission, const tessaro::TQError& error) override;
    void OnGetUserDataSuccess(const tessaro::TQSocialUser& user) override;
    void OnGetUserDataError(const tessaro::TQError& error) override;
    void OnGetGameFriendsSuccess(const std::string& friends) override;
    void OnGetGameFriendsError(const tessaro::TQError& error) override;
    void OnGetFacebookGetGameFriendsQpid(const std::string& message) override;
    void OnGetFacebookGetGameFriendsQpidError(const tessaro::TQError& error) override;
    void OnGetGameInvitableFriendsSuccess(const std::string& friends) override;
    void OnGetGameInvitableFriendsError(const tessaro::TQError& error) override;
    void OnSendGameRequestSuccess(const std::string& result) override;
    void OnSendGameRequestError(const tessaro::TQError& error) override;
    void OnShareSuccess(const std::string& result) override;
    void OnShareError(const tessaro::TQError& error) override;
    void OnOpenGraphStoryShareSuccess(const std::string& result) override;
    void OnOpenGraphStoryShareError(const tessaro::TQError& error) override;
    void onGetPayloadSuccess(const std::string& result) override;
    void onGetPayloadFailed(const tessaro::TQError& error) override;

    // --- Survey, help desk, rating, remote configuration, dynamic links -----------------------------
    void OnSurveySubmitSuccess(const std::string& msg) override;
    void OnSurveySubmitFail(const tessaro::TQError& error) override;
    void qpDidReceiveUnreadMessagesCount(int count) override;
    void OnAppRateClickFeedback(const std::string& msg) override;
    void OnAppRateClickRate(const std::string& msg) override;
    void OnAppRateClickClose(const std::string& msg) override;
    void OnRemoteConfigCommon(const std::string& json) override;
    void OnDynamicLinkCommon(const std::string& json) override;

private:
    struct Statics;
    static Statics& State();
    void SetTQSession(const tessaro::TQSession& session);
    static void PrepareHelpDesk();
    // What the module reports when the SDK says a login succeeded but sends no readable session.
    void OnLoginSuccessWithoutSession();
    static void TrackWithFixed(const std::string& eventName, TrackParams fixed, const TrackParams* extra,
                               bool attachCommon);
    static void UserSetWithMode(tessaro::TQUserTraceType mode, const std::string& key,
                                const std::string& value);

    std::unique_ptr<bingo::UpdateCom> updateCom_;
    std::unique_ptr<VendorGameBridge> gameBridge_;
    bool sessionExpireRelogin_ = false;  // an automatic re-login is running
    // The logout the module asked for after a login error: it must not log in again by itself.
    bool logoutAfterLoginError_ = false;
    std::string customQpid;
    bool lastLoginFromSettings_ = false;
};

}  // namespace bingo

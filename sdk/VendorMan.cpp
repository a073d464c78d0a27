/*
 * Joins the SDK facades to the game: this object registers itself as their delegate, and their
 * answers become events on IntEventSystem, calls on the game bridge, analytics and log lines.
 * InitTQSdk has to come first, since it registers the delegates through which the later answers
 * arrive. A sign-in runs from TryLogin or LoginUseLastAccount to a success or error answer, and a
 * few flags carry what was asked for over to that answer and to OnLogout. The tracking helpers
 * narrow down to TrackEvent with a JSON text, merging in a dictionary of common parameters where
 * asked. No lock guards the shared state: it relies on the main thread, which
 * BINGO_MAIN_THREAD_ONLY marks.
 */
#include "sdk/VendorMan.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "core/BLog.h"
#include "core/TextFormat.h"
#include "hub/Event.h"
#include "hub/GameEntity.h"
#include "hub/IEnumeratorTool.h"
#include "hub/IntEventSystem.h"
#include "hub/PlayerPrefKey.h"
#include "hub/UpdateCom.h"
#include "hub/log/LogUtil.h"
#include "hub/log/MiniLogger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/MainThread.h"
#include "sdk/DynamicLinkResult.h"
#include "sdk/HelpShiftTags.h"
#include "sdk/PushMessage.h"
#include "sdk/RepeatedListInjection.h"
#include "sdk/TQAdjust.h"
#include "sdk/TQGoogleAnalytics.h"
#include "sdk/TQSdkUtils.h"
#include "sdk/TQThinkingGame.h"

namespace bingo {

using tessaro::TQAccountType;
using tessaro::TQError;
using tessaro::TQSession;

namespace {

constexpr std::size_t kCommonParameterRoom = 13;

// The capitalised words reach analytics as well as the log: TrackUIOpen sends them as the values
// of "isOpen" and "isInQueue", so changing them changes the event data.
const char* BoolText(bool value) { return value ? "True" : "False"; }

// A single-precision number as the platform's general format writes it: at most seven significant
// digits, "." as the separator, e.g. 2 and 1.5.
std::string GeneralNumber(float value) {
    // The longest result is a negative number with an exponent, such as "-1.234568E+38": 13
    // characters and the terminator, well within 32 bytes.
    char buffer[32];
    // The G format drops trailing zeros and turns to an exponent when the whole part needs more
    // than seven digits: 1.50 gives "1.5", while 12345678 gives "1.234568E+07".
    std::snprintf(buffer, sizeof(buffer), "%.7G", static_cast<double>(value));
    return buffer;
}

engine::Preferences& Prefs() { return engine::Engine::Current().GetPreferences(); }

constexpr engine::EnumName<tessaro::TQNotificationAuthorizationStatus> kNotificationStatusNames[] = {
    {tessaro::TQNotificationAuthorizationStatus::Unkown, "Unkown"},
    {tessaro::TQNotificationAuthorizationStatus::NotDetermined, "NotDetermined"},
    {tessaro::TQNotificationAuthorizationStatus::Denied, "Denied"},
    {tessaro::TQNotificationAuthorizationStatus::Authorized, "Authorized"}};

// The last argument is the text for a status outside the table, so an unexpected number from the
// SDK still gives a readable log line.
const char* NotificationStatusName(tessaro::TQNotificationAuthorizationStatus status) {
    return engine::EnumNameOr(status, kNotificationStatusNames, "Unkown");
}

// Keeps the first character of a personal text and hides the rest ("S*********").
std::string MaskPersonal(const std::string& text) {
    // The early return is needed: for an empty text `size() - 1` would wrap round to a huge
    // number, and the result would be eight stars instead of nothing.
    if (text.empty()) return text;
    // At most eight stars are written: "Bob" gives "B**", and a name of 12 bytes gives "S" with
    // eight stars, so the length of a longer text does not show.
    return text.substr(0, 1) + std::string(std::min<std::size_t>(text.size() - 1, 8), '*');
}

bool IsStoreUrl(const std::string& url) {
    return url.starts_with("market://") || url.starts_with("https://");
}

}  // namespace

// The values behind the static accessors, kept in one struct so that a single assignment can put
// them all back to their starting state.
struct VendorMan::Statics {
    TrackParams dictCommonTrackEvent = [] {
        TrackParams params;
        params.Reserve(kCommonParameterRoom);
        return params;
    }();
    std::string installSource;
    std::string abTestGroup;
    // No value and an empty list mean the same to TraceABTestingEvent: there is nothing to send.
    std::optional<std::vector<std::vector<std::string>>> abTestEventData;
    bool tuto806Showing = false;
    // Zero also means that the next count from the help desk may be taken over; see
    // qpDidReceiveUnreadMessagesCount.
    std::int32_t helpShiftNewsCount = 0;
};

VendorMan::Statics& VendorMan::State() {
    // Built on the first call, so other static initialisers may use the accessors without
    // depending on the order in which source files are initialised.
    static Statics statics;
    return statics;
}

TrackParams& VendorMan::DictCommonTrackEvent() { return State().dictCommonTrackEvent; }
std::string& VendorMan::InstallSource() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    return State().installSource;
}
std::string& VendorMan::ABTestGroup() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    return State().abTestGroup;
}
std::optional<std::vector<std::vector<std::string>>>& VendorMan::ABTestEventData() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    return State().abTestEventData;
}
bool& VendorMan::Tuto806Showing() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    return State().tuto806Showing;
}
std::int32_t& VendorMan::HelpShiftNewsCount() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    return State().helpShiftNewsCount;
}
// Assigns over the one Statics object instead of replacing it, so references handed out earlier by
// the accessors stay valid and see the fresh values.
void VendorMan::ResetForTesting() { State() = Statics{}; }

// The bridge starts as the base class, which answers as if no game module were loaded. Together
// with SetGameBridge this keeps `gameBridge_` from being null, and the other methods use it
// without a test.
VendorMan::VendorMan()
    : updateCom_(std::make_unique<bingo::UpdateCom>()), gameBridge_(std::make_unique<VendorGameBridge>()) {}

VendorMan::~VendorMan() = default;

void VendorMan::Init() {}

// The component is disposed of before it is destroyed. The null test makes a second call do
// nothing, as the pointer is empty after the first.
void VendorMan::Shutdown() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    if (updateCom_) updateCom_->Dispose();
    updateCom_.reset();
}

void VendorMan::SetGameBridge(std::unique_ptr<VendorGameBridge> bridge) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // Takes ownership and destroys the previous bridge. Null does not leave the member empty but
    // brings back the base bridge, which keeps the unchecked calls elsewhere valid.
    gameBridge_ = bridge ? std::move(bridge) : std::make_unique<VendorGameBridge>();
}

// --- Starting the SDK ----------------------------------------------------------------------------------

void VendorMan::InitTQSdk() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    TrackEventBeforeLogin("VendorMan_InitTQSdk_Start");
    // With the SDK already installed in this process there is nothing to wait for, so the success
    // event is sent at once and listeners can go on as after a first start.
    if (tessaro::TQSdk::Instance().IsSdkInstalled()) {
        // The delegates were registered by the earlier start in this process.
        IntEventSystem::Send(Event::TQSdkInitSuccess);
    } else {
        BLog::Log("TQSDK Start init");
        // The delegate is set before Install, so the install answer has a receiver from the start.
        tessaro::TQSdk::Instance().SetDelegate(this).Install();
        tessaro::TQAccount::Instance().SetDelegate(this);
        tessaro::TQFacebook::Instance().SetDelegate(this);
        tessaro::TQHelpshift::Instance().SetDelegate(this);
        tessaro::TQSurvey::Instance().SetDelegate(this);
        tessaro::TQAppRate::Instance().SetDelegate(this);
        tessaro::TQRemoteConfig::Instance().SetDelegate(this);
    }
    // Marks the end of the requests made here, not the end of the installation: that is reported
    // by OnSdkInstallSuccess or OnSdkInstallError.
    TrackEventBeforeLogin("VendorMan_InitTQSdk_Finish");
}

void VendorMan::OnSdkInstallSuccess(const std::string& /*config*/) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    TrackEventBeforeLogin("VendorMan_OnSdkInstallSuccess");
    // The action holds a plain `this` and may run when this object is gone. The watch is therefore
    // taken now and tested before any member is touched; anything added to the action belongs
    // after that test.
    IEnumeratorTool::ExecAction([this, alive = Watch()] {
        if (alive.expired()) return;
        BLog::Log("TQSDK Inited");
        IntEventSystem::Send(Event::TQSdkInitSuccess);
        // The starting value of the property; OnGetUserDataSuccess sets it to "True" once a
        // Facebook user has been received.
        UserSet("is_FBuser", "False");
        // Dynamic links get their delegate only here, after a successful install, unlike the
        // facades that are registered in InitTQSdk.
        tessaro::TQFirebaseDynamicLink::Instance().SetDelegate(this);
    });
}

void VendorMan::OnSdkInstallError(const TQError& error) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::Log("VendorMan::OnSdkInstallError string=" + error.ToJsonString());
    IntEventSystem::Send(Event::TQSdkInitError, error);
}

// --- Accounts ------------------------------------------------------------------------------------------

std::string VendorMan::CustomQpid() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // The stored value is read on first need and then kept in the member. An empty text cannot be
    // told from "not read yet", so without an override the preferences are asked on each call.
    if (customQpid.empty()) customQpid = Prefs().GetString(kCustomQpidKey);
    return customQpid;
}

// Writes the member and the preference together. Setting only the member to empty would not clear
// the override, because CustomQpid would then read the old value back from the preferences.
void VendorMan::SetCustomQpid(const std::string& qpid) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    customQpid = qpid;
    Prefs().SetString(kCustomQpidKey, qpid);
}

// In developer builds a non-empty override wins over the session; otherwise the id comes from the
// active session. The result is empty when nobody is signed in, so callers have to allow for that.
std::string VendorMan::GetQpid() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // The override lets a developer sign in as any account, so it is honoured in developer builds only.
    if (GameEntity::Dev()) {
        if (std::string custom = CustomQpid(); !custom.empty()) return custom;
    }
    return ActiveTQSession ? ActiveTQSession->Qpid : std::string();
}

void VendorMan::TryLogin(TQAccountType accountType, bool isFromSettings) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    tessaro::TQAccount& account = tessaro::TQAccount::Instance();
    const bool loggedIn = account.IsUserLoggedIn();
    BLog::LogFormat("VendorMan::TryLogin type={0}, isFromSettings={1}, isUserLoggedIn={2}",
                    tessaro::TQAccountTypeName(accountType), isFromSettings, loggedIn);
    // Kept for the answer, which does not say where the request came from: OnBindOrLoginSuccess
    // reads it to decide whether the game bridge is told.
    lastLoginFromSettings_ = isFromSettings;
    // A signed-in user goes through BindOrLogin, answered by OnBindOrLoginSuccess or
    // OnBindOrLoginError; without one it is a plain Login, answered by OnLoginSuccess or
    // OnLoginError.
    if (loggedIn) {
        account.BindOrLogin(accountType);
    } else {
        account.Login(accountType);
    }
    // Records the kind that was asked for, whatever becomes of the request. OnLoginSuccess later
    // replaces it with the kind named by the session.
    mLastAccountType = accountType;
}

void VendorMan::Logout() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    tessaro::TQAccount::Instance().Logout();
}

void VendorMan::LoginUseLastAccount() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::Log("LoginUseLastAccount" + std::string(tessaro::TQAccountTypeName(mLastAccountType)));
    // Without a known kind there is nothing to repeat. The return comes before the flag is set, so
    // a sign-in made later by hand is not reported as a re-login.
    if (mLastAccountType == TQAccountType::QPAccountTypeUnknown) return;
    // Marks the coming answer as an automatic re-login. It is set before Login because
    // OnLoginSuccess sends it as the payload of its events; both login answers clear it again.
    sessionExpireRelogin_ = true;
    tessaro::TQAccount::Instance().Login(mLastAccountType);
}

// Answers from the set that OnGetBindInfoSuccess fills, without asking the SDK. Until that answer
// has come for a new session, the result does not reflect it.
bool VendorMan::HasBindSocialPlatform(TQAccountType accountType) const {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    return BindAccountSet.contains(accountType);
}

void VendorMan::OnVantorParsed(const std::any& /*payload*/) {}

// The step shared by the three success answers: it stores the session and then asks for what
// depends on it. Only the id and the account kind are logged, as the session also holds its key.
void VendorMan::SetTQSession(const TQSession& session) {
    BLog::LogFormat("SetTQSession qpid={0}, accType={1}", session.Qpid,
                    tessaro::TQAccountTypeName(session.AccountType));
    // Stored before the requests below, so the new session is in place by the time their answers
    // are handled.
    ActiveTQSession = session;
    // Only a Facebook session has a Facebook user to fetch; the answer arrives in
    // OnGetUserDataSuccess or OnGetUserDataError.
    if (session.AccountType == TQAccountType::QPAccountTypeFacebook)
        tessaro::TQFacebook::Instance().GetUserData();
    // Leads to OnGetBindInfoSuccess, which rebuilds the set of bound accounts for this session.
    tessaro::TQAccount::Instance().GetBindInfo();
}

void VendorMan::OnLoginSuccess(const TQSession* session) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // A null session means the SDK reported success but its session could not be read. It is
    // handled as a failed login, so no success event goes out without a session behind it.
    if (session == nullptr) {
        OnLoginSuccessWithoutSession();
        return;
    }
    TrackEventBeforeLogin("VendorMan_OnSDKLoginSuccess");
    // Drops a mark left by an earlier failure, so that the next logout is treated as an ordinary
    // one and may sign in again.
    logoutAfterLoginError_ = false;
    SetTQSession(*session);
    mLastAccountType = session->AccountType;
    // Copied once so that the event and the game module get the same value, even if a handler of
    // the first event starts something that changes the flag.
    const bool relogin = sessionExpireRelogin_;
    IntEventSystem::Send(Event::TQLoginSuccess, relogin);
    gameBridge_->SendGameEvent(VendorGameBridge::TQLoginSuccess, relogin);
    // The flag counts for one answer only; left set, the next sign-in by hand would also be
    // reported as a re-login.
    sessionExpireRelogin_ = false;
}

// Goes through OnLoginError so that the unreadable session gets the full failure path: flags,
// logout and the TQLoginError event.
void VendorMan::OnLoginSuccessWithoutSession() {
    BLog::Error("VendorMan::OnLoginSuccess without a readable session");
    OnLoginError(TQError(TQError::kUnreadable));
}

void VendorMan::OnLoginError(const TQError& error) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::Log("VendorMan::OnLoginError string=" + error.ToJsonString());
    // A failed automatic re-login is over, and the logout asked for here must not start another one:
    // otherwise a sign-in that fails (or that the player cancels) during start-up repeats for ever.
    sessionExpireRelogin_ = false;
    // Set before Logout, because OnLogout is where it is read and cleared. In the login scene
    // without this mark the chain would be: login fails, logout, LoginUseLastAccount, login fails,
    // and so on.
    logoutAfterLoginError_ = true;
    Logout();
    IntEventSystem::Send(Event::TQLoginError, error);
}

// Clears the state of the signed-in player, then decides whether to sign in again. The first
// matching case wins: a logout after a failed login starts nothing, a requested re-login comes
// next, and a logout in the login scene signs in with the last account. A logout elsewhere in the
// game only informs the game module.
void VendorMan::OnLogout() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    IOSAccDeleting = false;
    // Session and Facebook user are dropped before any new sign-in below, so that nothing from the
    // old account is taken for the new one.
    ActiveTQSession.reset();
    ActiveFBUser.reset();
    BLog::Log(std::string("OnLogout relogin=") + BoolText(ReloginAfterLogout));
    if (logoutAfterLoginError_) {
        // Used up by this one logout. `ReloginAfterLogout` is left as it is in this case and stays
        // in force for the next logout.
        logoutAfterLoginError_ = false;
    } else if (ReloginAfterLogout) {
        LoginUseLastAccount();
        // A request for one re-login only; the next logout falls through to the login-scene test.
        ReloginAfterLogout = false;
    } else if (gameBridge_->IsInLoginScene()) {
        // The base bridge says that the login scene is showing, so before a game module has set
        // its own bridge a plain logout ends up here.
        LoginUseLastAccount();
    }
    // Sent in each of the cases above, including those where a new sign-in has already been
    // requested.
    gameBridge_->SendGameEvent(VendorGameBridge::TQLogoutSuccess, {});
}

void VendorMan::OnBindAccountSuccess(const TQSession* session) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::Log("Bind Suc");
    // No event for binding alone exists in this path: an unreadable session is reported as
    // TQBindOrLoginError, the same event that a failed BindOrLogin sends.
    if (session == nullptr) {
        BLog::Error("VendorMan::OnBindAccountSuccess without a readable session");
        IntEventSystem::Send(Event::TQBindOrLoginError, TQError(TQError::kUnreadable));
        return;
    }
    SetTQSession(*session);
    // The payload says that an account was bound, matching `isBind` in OnBindOrLoginSuccess, so
    // one listener can serve both answers.
    IntEventSystem::Send(Event::TQBindOrLoginSuccess, true);
}

void VendorMan::OnBindAccountError(const TQError& /*error*/) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::Log("Bind Error");
}

// The answer to the BindOrLogin call in TryLogin. `isBind` tells whether the account was bound or
// signed in to, and it is handed on unchanged to the event and the bridge.
void VendorMan::OnBindOrLoginSuccess(bool isBind, const TQSession* session) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::Log(std::string("BindOrLogin Suc ") + BoolText(isBind));
    if (session == nullptr) {
        BLog::Error("VendorMan::OnBindOrLoginSuccess without a readable session");
        IntEventSystem::Send(Event::TQBindOrLoginError, TQError(TQError::kUnreadable));
        return;
    }
    // The session is replaced before listeners hear of it, so a handler that asks GetQpid gets the
    // new account unless a developer override is set.
    SetTQSession(*session);
    IntEventSystem::Send(Event::TQBindOrLoginSuccess, isBind);
    // The event goes to listeners in either case; the bridge is called only when the last TryLogin
    // came from the settings.
    if (lastLoginFromSettings_) gameBridge_->OnBindOrLoginSuccess(isBind);
}

void VendorMan::OnBindOrLoginError(const TQError& error) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::Log("VendorMan::OnBindOrLoginError string=" + error.ToJsonString());
    IntEventSystem::Send(Event::TQBindOrLoginError, error);
}

void VendorMan::OnGetBindInfoSuccess(const std::string& /*uid*/,
                                     const std::vector<tessaro::TQSocialInfo>& socialDetail,
                                     const std::string& /*email*/) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // Each answer is taken as the complete list. Without the clear, an account that has been
    // unbound, or one of the previous player, would still count as bound.
    BindAccountSet.clear();
    // Only the kinds are kept, so two entries of the same kind become one.
    for (const auto& info : socialDetail) BindAccountSet.insert(info.AccountType);
}

// The answers with empty bodies have no effect in this class.
void VendorMan::OnResetPasswordSuccess(const std::string&) {}
void VendorMan::OnResetPasswordError(const TQError&) {}
void VendorMan::OnBindOrLoginWithAgainConfirm(const std::string&) {}
void VendorMan::OnCloseUserCenter() {}
void VendorMan::OnGetBindInfoError(const TQError&) {}
void VendorMan::OnResetMobilePasswordSuccess(const std::string&) {}
void VendorMan::OnResetMobilePasswordError(const TQError&) {}
void VendorMan::OnSendSmsCodeSuccess() {}
void VendorMan::OnSendSmsCodeError(const TQError&) {}
void VendorMan::OnCountryCallingCodeSuccess(const std::string&) {}
void VendorMan::OnCountryCallingCodeError(const TQError&) {}
void VendorMan::OnSwitchPGSAccountStatus(tessaro::TQSwitchAccountStatus, TQAccountType, bool,
                                         const std::string&, const std::string&) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
}

// --- iOS account services ------------------------------------------------------------------------------

void VendorMan::OnRemoveIOSAccountStatus(const std::string&, std::int32_t) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
}
// The answers of the iOS account services change no state here: they are passed to the game
// bridge, whose base version ignores them.
void VendorMan::OnRemoveIOSAccountSuccess(const std::string& qpid) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    gameBridge_->OnRemoveIOSAccountSuccess(qpid);
}
void VendorMan::OnRemoveIOSAccountError(const TQError& error) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    gameBridge_->OnRemoveIOSAccountError(error);
}
void VendorMan::OnAuthenticationSuccess(const tessaro::TQAuthenticationData& data) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    gameBridge_->OnAuthenticationSuccess(data);
}
void VendorMan::OnAuthenticationError(const TQError& error) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    gameBridge_->OnAuthenticationError(error);
}

// --- Player services: push, Facebook user, survey, help desk, rating, remote configuration and dynamic
// links. These answers are given their effect by the player-services part of this module. -----------

// --- Player services ---------------------------------------------------------------------------------

void VendorMan::OnReceiveNotificationMessage(const std::string& channel, int isAppInForeground,
                                             const std::string& message) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::LogFormat("VendorMan::OnReceiveNotificationMessage channel={0}, isAppInForeground={1}, message={2}",
                    channel, isAppInForeground, message);
    // The result has more than two outcomes. Broken ends the method, Object is also tracked, and
    // whatever is neither of these skips the tracking but still goes on to the claim below.
    const PushMessage push = PushMessage::Parse(message);
    if (push.kind == PushMessage::Kind::Broken) {
        // Not what it claims to be: nothing is claimed on its behalf.
        BLog::Warning(
            "VendorMan::OnReceiveNotificationMessage: the message is no JSON object; no reward is claimed");
        return;
    }
    if (push.kind == PushMessage::Kind::Object) {
        TrackParams params{{"customMsgID", push.customMsgID},
                           {"campaignTitle", push.campaignTitle},
                           {"reward", push.reward}};
        // With the last argument true, the common parameters are added to `params` itself, so it
        // holds more than the three entries afterwards.
        TrackEvent("is_noti_entry", params, true);
        BLog::Log("reward" + push.reward);
        BLog::Log("campaignTitle:" + push.campaignTitle);
        BLog::Log("customMsgID:" + push.customMsgID);
    }
    // The reward is an opaque id: the game module has its server decide on it; nothing is granted here.
    const std::string title(kNotificationRewardsTitle);
    // The title is given to the game module before the claim, so it is already set when the claim
    // is handled.
    gameBridge_->SetNotificationTitle(title);
    gameBridge_->ClaimCommonReward(push.reward, title, "notification");
}

void VendorMan::OnPushNotificationClickBack(const std::string& message) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::Log("VendorMan::OnPushNotificationClickBack message=" + message);
}

void VendorMan::OnNotificationAuthorizationStatus(tessaro::TQNotificationAuthorizationStatus status) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::LogFormat("VendorMan::OnNotificationAuthorizationStatus status={0}",
                    NotificationStatusName(status));
}

void VendorMan::OnGetNotificationAuthorizationStatus(tessaro::TQNotificationAuthorizationStatus status) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::LogFormat("VendorMan::OnGetNotificationAuthorizationStatus status={0}",
                    NotificationStatusName(status));
}

// iOS only; this build runs the Android branch.
void VendorMan::OnRequestIDFATrackingAuthorization(tessaro::TQIDFAAuthorizationStatus) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
}

void VendorMan::OnSdkPushRegisterReadyMessage(bool isRegister, const std::string& /*pushToken*/) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // The push token identifies the device: it stays out of the log.
    BLog::LogFormat("VendorMan::OnSdkPushRegisterReadyMessage isRegister={0}", isRegister);
}
void VendorMan::OnReceiveMarketingMessage(const std::string&) {}
void VendorMan::OnRequestPermissionResult(const std::map<std::string, std::string>&) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
}
void VendorMan::OnQueryDeviceLevelSuccess(const std::string&) {}
void VendorMan::OnQueryDeviceLevelFail() {}
void VendorMan::clipPhotoPathSuccess(const std::string&) {}
void VendorMan::clipPhotoPathFailed(const TQError&) {}
void VendorMan::OnFacebookAskPermissionSuccess(const std::string&) {}
void VendorMan::OnFacebookAskPermissionFail(const std::string&, const TQError&) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
}
void VendorMan::OnGetUserDataSuccess(const tessaro::TQSocialUser& user) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // Uploaded logs must not carry the player's name and email.
    tessaro::TQSocialUser masked = user;
    masked.Name = MaskPersonal(user.Name);
    masked.Email = MaskPersonal(user.Email);
    BLog::LogFormat("OnGetUserDataSuccess user={0}", masked.ToString());
    // Stored before the game module is told, since the event has no payload and a receiver has to
    // look the user up.
    ActiveFBUser = user;
    gameBridge_->SendGameEvent(VendorGameBridge::FBUserGot, {});
    UserSet("is_FBuser", "True");
}

void VendorMan::OnGetUserDataError(const TQError& error) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // The extra text is optional; a missing one is logged as empty.
    BLog::LogFormat("OnGetUserDataError errorCode={0}, extra={1}", error.GetErrorCode(),
                    error.GetExtra().value_or(""));
}
void VendorMan::OnGetGameFriendsSuccess(const std::string&) {}
void VendorMan::OnGetGameFriendsError(const TQError&) {}
void VendorMan::OnGetFacebookGetGameFriendsQpid(const std::string&) {}
void VendorMan::OnGetFacebookGetGameFriendsQpidError(const TQError&) {}
void VendorMan::OnGetGameInvitableFriendsSuccess(const std::string&) {}
void VendorMan::OnGetGameInvitableFriendsError(const TQError&) {}
void VendorMan::OnSendGameRequestSuccess(const std::string&) {}
void VendorMan::OnSendGameRequestError(const TQError&) {}
void VendorMan::OnShareSuccess(const std::string&) {}
void VendorMan::OnShareError(const TQError&) {}
void VendorMan::OnOpenGraphStoryShareSuccess(const std::string&) {}
void VendorMan::OnOpenGraphStoryShareError(const TQError&) {}
void VendorMan::onGetPayloadSuccess(const std::string&) {}
void VendorMan::onGetPayloadFailed(const TQError&) {}
void VendorMan::OnSurveySubmitSuccess(const std::string&) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // Success and failure share one event id and differ only in the payload: true here, false in
    // OnSurveySubmitFail.
    gameBridge_->SendGameEvent(VendorGameBridge::TQSurveyFinish, true);
}

void VendorMan::OnSurveySubmitFail(const TQError&) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    gameBridge_->SendGameEvent(VendorGameBridge::TQSurveyFinish, false);
}

void VendorMan::qpDidReceiveUnreadMessagesCount(int count) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // A non-zero count is kept until the help desk is opened again.
    if (HelpShiftNewsCount() == 0) HelpShiftNewsCount() = count;
    engine::CurrentConsole().Log(
        TextFormat::Format("<color=#00ff00>---- Get HelpShift news: {0} ----</color>", count));
    // Sends the stored count, not the one just received: in the case of 3 and then 5, the console
    // line shows 5 and the event carries 3.
    gameBridge_->SendGameEvent(VendorGameBridge::GetCustomServiceNews, HelpShiftNewsCount());
}
void VendorMan::OnAppRateClickFeedback(const std::string&) {}
void VendorMan::OnAppRateClickRate(const std::string&) {}
void VendorMan::OnAppRateClickClose(const std::string&) {}
void VendorMan::OnRemoteConfigCommon(const std::string&) {}

void VendorMan::OnDynamicLinkCommon(const std::string& json) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::Log("<color=#00ff00>OnGetDynamicLink: " + json + "</color>");
    // Declared outside the try block because the code after it reads the result; a failed parse
    // returns before that.
    DynamicLinkResult result;
    try {
        result = DynamicLinkResult::Parse(json);
    } catch (const std::exception& error) {
        BLog::LogFormat("<color=red>{0}</color>", error.what());
        return;
    }
    // The callback name tells which request is being answered, so without it the text cannot be
    // assigned to an outcome and is dropped.
    if (!result.callback_function_name) return;
    // A reference into `result`, valid as long as that local is. The name has to match exactly,
    // case included; one that is not listed is ignored.
    const std::string& name = *result.callback_function_name;
    if (name == "onBuildShortLinkSuccess") {
        BLog::Log("<color=#00ff00> BuildShortLinkSuccess: " + result.shortLink + "</color>");
    } else if (name == "onBuildShortLinkFail") {
        BLog::LogFormat("<color=orange> BuildShortLinkFail: {0}</color>", result.error.code);
    } else if (name == "onRequestPayloadSuccess") {
        BLog::Log("<color=#00ff00> RequestPayloadSuccess: " + result.payload + "</color>");
    } else if (name == "onRequestPayloadFail") {
        BLog::LogFormat("<color=orange> RequestPayloadFail: {0}</color>", result.error.code);
        BLog::Log("<color=orange> Build new short link</color>");
    }
}

// Gathers the facts that go along with a help-desk conversation and hands them to the help desk as
// one JSON text. A fact that cannot be had does not stop the rest.
void VendorMan::SetHelpShiftCustomTag() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    HelpShiftTags tags;
    tags.sandbox = GameEntity::Dev();
    VendorMan* vendor = GameEntity::Vendor();
    // Without a vendor object the game id keeps its default. With one it may still be none, when
    // the game module gives no text.
    if (vendor != nullptr) tags.lastGameId = vendor->gameBridge_->GetLastRoundGameID();
    // Only a stored 1 counts; a missing preference reads as 0 and gives false.
    tags.eliteKp = Prefs().GetInt(kEliteKpPrefKey, 0) == 1;
    tags.lastException = MiniLogger::LastExceptionTag();
    // The id comes from the analytics channel. A failure there is only logged, because it must not
    // keep the player from reaching the help desk.
    try {
        tags.deviceId = tessaro::TQThinkingGame::Instance().GetDistinctId();
    } catch (const std::exception& error) {
        BLog::Warning(std::string("VendorMan::SetHelpShiftCustomTag: no device id: ") + error.what());
    }
    tessaro::TQHelpshift::Instance().SetCustomTags(tags.ToJson());
}

void VendorMan::ShowHelpShiftConversation() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    PrepareHelpDesk();
    tessaro::TQHelpshift::Instance().ShowConversation();
}

void VendorMan::ShowHelpShiftFAQs() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    PrepareHelpDesk();
    tessaro::TQHelpshift::Instance().ShowFAQs();
}

// The common first part of opening a conversation or the FAQs. It has to run before the help desk
// is shown, so that the packed logs and the tags are ready by then.
void VendorMan::PrepareHelpDesk() {
    LogUtil::PackLogs();
    // The player is about to see the messages, so the unread count starts again and the next count
    // received will be stored.
    HelpShiftNewsCount() = 0;
    SetHelpShiftCustomTag();
}

void VendorMan::ShowAppRate() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    tessaro::TQAppRate::Instance().inAppReviewStore();
}

void VendorMan::GotoAppStore() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::Log("=========Start GotoAppStore AvailableMemory:" +
              tessaro::TQSdkUtils::Instance().GetAvailableMemory());
    engine::Application& application = engine::Engine::Current().GetApplication();
    const std::string url = "market://details?id=" + application.identifier;
    BLog::Log("=========GotoAppStore storeUrl:" + url);
    if (IsStoreUrl(url)) {
        application.OpenURL(url);
    } else {
        BLog::Warning("=========GotoAppStore: not a store address, not opened: " + url);
    }
    BLog::Log("=========End GotoAppStore");
}

void VendorMan::RequestDynamicLinkPayload() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    tessaro::TQFirebaseDynamicLink::Instance().requestPayload();
}

void VendorMan::BuildShortLink(const std::string& payload) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    tessaro::TQFirebaseDynamicLink::Instance().buildShortDynamicLink(payload);
}

void VendorMan::RequestRemoteConfig() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // Fetches only when the facade already has an instance, so this call is not what brings one
    // into being. The log line is written in either case.
    if (tessaro::TQRemoteConfig::HasInstance()) tessaro::TQRemoteConfig::Instance().FetchAndActivateConfig();
    BLog::Log("<color=#88ff00>---- RequestRemoteConfig ----</color>");
}

bool VendorMan::SetRepeatedList2DValue(google::protobuf::Message& conf, const std::string& propNname,
                                       const std::any& value) {
    // The pointer form of any_cast gives null for another type instead of throwing. The content
    // has to be exactly ListValue; a type that merely converts to it is refused.
    const auto* entries = std::any_cast<ListValue>(&value);
    if (entries == nullptr) {
        BLog::Log("<color=#red>Inject list value: " + propNname + " failed.....</color>");
        return false;
    }
    const google::protobuf::FieldDescriptor* field = RepeatedListInjection::FindField(conf, propNname);
    // A name that FindField does not resolve gives false with no log line from this method.
    if (field == nullptr) return false;
    // Relies on FindField returning only fields of message type, since message_type() has nothing
    // to describe for the others.
    BLog::LogFormat("<color=#88ff00>Inject list class: {0}</color>", field->message_type()->name());
    std::string why;
    // `why` is passed in to receive the reason for a refusal, which goes into the log line below.
    if (!RepeatedListInjection::Replace(conf, *field, *entries, why)) {
        BLog::Log("<color=#red>Inject list value: " + propNname + " failed: " + why + "</color>");
        return false;
    }
    return true;
}

// Raises only the first letter: "levelId" becomes "LevelId". The rest stays as it is, and an empty
// text is returned early because there is no first byte to read.
std::string VendorMan::ToCamel(const std::string& text) {
    if (text.empty()) return text;
    std::string camel = text;
    // The cast matters: std::toupper is undefined for negative values, which a plain char can
    // have.
    const auto first = static_cast<unsigned char>(camel[0]);
    // Bytes from 0x80 up belong to a multi-byte UTF-8 character, and changing one alone would
    // break it; such a text is returned unchanged.
    if (first < 0x80) camel[0] = static_cast<char>(std::toupper(first));
    return camel;
}

// --- Analytics -----------------------------------------------------------------------------------------

void VendorMan::TrackEvent(const std::string& eventName, const std::string& paramsJson) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    tessaro::TQThinkingGame::Instance().TraceEvent(eventName, paramsJson);
    BLog::Log("<TrackEvent>: " + eventName + " " + paramsJson);
}

// Changes the caller's `params` when `attachCommon` is true, since the common entries are added to
// it. Use a fresh object for each event, as TraceABTestingEvent does in its loop.
void VendorMan::TrackEvent(const std::string& eventName, TrackParams& params, bool attachCommon) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    if (attachCommon) {
        for (const auto& [key, value] : DictCommonTrackEvent()) params.Add(key, value);
    }
    TrackEvent(eventName, params.ToJson());
}

void VendorMan::TrackEvent(const std::string& eventName, const IntParams& params) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    TrackEvent(eventName, TrackParams::ToJson(params));
}

// Wraps the pair in a JSON object with one entry. UserSet and UserSetOnce differ only in the mode
// they pass.
void VendorMan::UserSetWithMode(tessaro::TQUserTraceType mode, const std::string& key,
                                const std::string& value) {
    tessaro::TQThinkingGame::Instance().UserSet(mode, TrackParams{{key, value}}.ToJson());
}

void VendorMan::UserSet(const std::string& key, const std::string& value) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    UserSetWithMode(tessaro::TQUserTraceType::USER_SET, key, value);
}

void VendorMan::UserSetOnce(const std::string& key, const std::string& value) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    UserSetWithMode(tessaro::TQUserTraceType::USER_SETONCE, key, value);
}

// Renews the common entries that can change during a run. It has to be called again after such a
// change, because events take the stored texts and do not look up the current ones.
void VendorMan::RefreshCommonEvent(float daysFromRegister) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // Shifts the count to start at zero: 1 gives "0" for the day of registration, and 2.5 gives
    // "1.5".
    UpdateCommonEvent("register_days", GeneralNumber(daysFromRegister - 1.0F));
    UpdateCommonEvent("app_version", GameEntity::Version());
    UpdateCommonEvent("install_source", InstallSource());
}

void VendorMan::UpdateCommonEvent(const std::string& key, const std::string& value) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    DictCommonTrackEvent().Set(key, value);
}

// Takes `fixed` by value, so that the extra and common entries go into a private copy. The extra
// pairs are set after the fixed ones, and TrackEvent adds the common ones last. `extra` may be
// null.
void VendorMan::TrackWithFixed(const std::string& eventName, TrackParams fixed, const TrackParams* extra,
                               bool attachCommon) {
    if (extra != nullptr) {
        for (const auto& [key, value] : *extra) fixed.Set(key, value);
    }
    TrackEvent(eventName, fixed, attachCommon);
}

void VendorMan::TrackFunnel(std::int32_t funnelStep, const TrackParams* extra) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // The one helper built on TrackWithFixed that leaves the common parameters out. The step is
    // sent as text, so step 3 goes out as "3".
    TrackWithFixed("funnel", {{"funnel_step", std::to_string(funnelStep)}}, extra, false);
}

void VendorMan::TrackUIClick(const std::string& channel, const TrackParams* extra) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    TrackWithFixed("ui_click", {{"channel", channel}}, extra, true);
}

void VendorMan::TrackUIOpen(const std::string& uiName, bool isOpen, bool isInQueue) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    TrackWithFixed("ui_open",
                   {{"channel", uiName}, {"isOpen", BoolText(isOpen)}, {"isInQueue", BoolText(isInQueue)}},
                   nullptr, true);
}

void VendorMan::TrackButtonClick(const std::string& btnName) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    TrackWithFixed("ui_button", {{"channel", btnName}}, nullptr, true);
}

void VendorMan::TrackError(const std::string& errorName, const TrackParams* extra) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    TrackWithFixed("err", {{"error_name", errorName}}, extra, true);
}

void VendorMan::TrackAdjust(const std::string& token) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    tessaro::TQAdjust::Instance().trackEvent(token);
}

void VendorMan::TrackFirebase(const std::string& key, const std::string& content) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    try {
        tessaro::TQSdk::Instance().TraceData(key, content, tessaro::TQDataChannelType::GOOGLE_ANALYTICS);
    } catch (...) {
        // Firebase events are best effort.
    }
}

void VendorMan::TrackFacebook(const std::string& eventName) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    tessaro::TQFacebook::Instance().LogEvent(eventName);
}

// Writes a log line and sends nothing to an analytics channel, which is why InitTQSdk can call it
// before the SDK is installed.
void VendorMan::TrackEventBeforeLogin(const std::string& eventName, const TrackParams* /*pairs*/) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    BLog::Log("track before login Request " + eventName);
}

void VendorMan::GoogleEvent(const std::string& eventName, const std::string& paramsJson) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    tessaro::TQGoogleAnalytics::Instance().trackEvent(eventName, paramsJson);
}

void VendorMan::GoogleEvent(const std::string& eventName, const TrackParams& params) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    GoogleEvent(eventName, params.ToJson());
}

void VendorMan::GoogleSetUserProperty(const std::string& json) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    tessaro::TQGoogleAnalytics::Instance().setUserProperties(json);
}

void VendorMan::GoogleSetUserProperty(const TrackParams& properties) {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    GoogleSetUserProperty(properties.ToJson());
}

bool VendorMan::IsHighQualityUserFromAds() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    return tessaro::TQAdjust::Instance().isHighQualityUserFromAds();
}

std::string VendorMan::GetCampaign() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    return tessaro::TQAdjust::Instance().getCampaign();
}

// Works out where the installation came from and records it once. Until the campaign gives an
// answer, each call asks again; after that, the stored preference ends the method at its first
// test.
void VendorMan::TraceUserInstallSource() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    engine::Preferences& prefs = Prefs();
    if (!prefs.GetString(PlayerPrefKey::INSTALL_SOURCE).empty()) return;
    const std::string campaign = GetCampaign();
    std::string source;
    if (campaign.empty()) {
        source = "Organic";
    } else if (campaign.find("VO") != std::string::npos) {
        source = "VO";
    } else if (campaign.find("AEO") != std::string::npos) {
        source = "AEO";
    } else {
        return;  // not known yet: the next call asks again
    }
    // Sets the shared value too, because RefreshCommonEvent copies "install_source" from there.
    InstallSource() = source;
    // Holds the derived source next to the raw campaign text, and serves both as user properties
    // and as the parameters of the event.
    const TrackParams properties{{std::string(GoogleEvent_InstallSource), source},
                                 {"user_campaign", campaign}};
    UpdateCommonEvent(std::string(GoogleEvent_InstallSource), source);
    GoogleSetUserProperty(properties);
    // From here on later calls return at the first test. It is reached only with a known source,
    // so an unknown campaign is not fixed for good.
    prefs.SetString(PlayerPrefKey::INSTALL_SOURCE, source);
    prefs.Save();
    GoogleEvent(std::string(GoogleEvent_InstallSource), properties);
    BLog::Log("<color=#88ff00>GoogleEvent: GoogleSetUserProperty->" + std::string(GoogleEvent_InstallSource) +
              ":" + source + "  user_campaign:" + campaign + "</color>");
}

void VendorMan::TraceABTestingEvent() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    // A reference to the shared list, not a copy, so the clear at the end empties the list itself.
    auto& data = ABTestEventData();
    if (!data || data->empty()) return;
    for (const auto& test : *data) {
        // A short entry sends what it has; the missing parts are empty.
        const std::string name = !test.empty() ? test[0] : std::string();
        const std::string group = test.size() > 1 ? test[1] : std::string();
        // Built anew for each test, because TrackEvent adds the common parameters to the object it
        // is given.
        TrackParams params{{"abtest_name", name}, {"abtest_group", group}};
        TrackEvent(std::string(ABTestKey), params, true);
        BLog::Log("<color=#88ff00>--- Trace ABTestConfig: name:" + name + ", group: " + group + "</color>");
    }
    // Makes sure that each entry is sent once. The optional keeps its now empty list, and the next
    // call returns at the test above.
    data->clear();
}

void VendorMan::TrackEventPassFirst() {
    BINGO_MAIN_THREAD_ONLY("VendorMan");
    const TrackParams properties{{std::string(GoogleEvent_PassFirst), "guide_1_2"}};
    // Without a vendor object neither the event nor the user property is sent; the log line below
    // is written all the same.
    if (VendorMan* vendor = GameEntity::Vendor()) {
        vendor->GoogleEvent(std::string(GoogleEvent_PassFirst), properties);
        vendor->GoogleSetUserProperty(properties);
    }
    BLog::Log("<color=#88ff00>--- GoogleEvent: " + std::string(GoogleEvent_PassFirst) + " </color>");
}

}  // namespace bingo

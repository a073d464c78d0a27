/*
 * Plays the Java side of the SDK inside the process. `CallStatic` records a call, finds its
 * handler by class, method and argument kinds, and runs it under `mutex_`. Getters answer
 * directly; other results travel as JSON text through `Answer` into `pending_`. The thread started
 * by the constructor works through that queue in `Deliver` and hands each text to the delegate
 * registered for its class, with the mutex released. `WaitIdle` waits until the queue is empty and
 * no callback runs; `Stop` drops what is still queued and ends the thread.
 */
#include "platform/android/SimulatedVessaSdk.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/android/JavaBridge.h"
#include "platform/android/JavaException.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/InputError.h"

namespace android {

namespace {

using Json = nlohmann::ordered_json;

// Sessions of the simulation expire at a fixed time, so that answers do not depend on the clock.
constexpr std::int64_t kSessionLifetimeSeconds = 30LL * 24 * 3600;
constexpr std::int64_t kSessionEpoch = 1'900'000'000;
constexpr std::int32_t kCacheAccountType = 11;

// The SDK's texts for the account types it signs in with; Platform (14) has none.
const std::map<std::int32_t, std::string_view>& AccountTypeTexts() {
    // The table also decides which types are supported: `Login` and `BindOrLogin` turn down a
    // number that is not a key, such as 7 or 14. Each type that `IsSocial` accepts needs an entry
    // here, because `GetBindSocialInfo` looks it up with `at`, which throws on a missing key.
    static const std::map<std::int32_t, std::string_view> texts{
        {0, "express"},  {1, "email"},      {2, "facebook"},   {3, "vk"},
        {4, "wechat"},   {5, "googleplus"}, {6, "gamecenter"}, {8, "mobile"},
        {9, "naver"},    {10, "google"},    {11, "cache"},     {12, "apple"},
        {13, "twitter"}, {15, "huawei"},    {16, "tqid"},      {17, "google-pgs"}};
    return texts;
}

// Account types that stand for a social account, which carry the social fields and appear in the
// bind information.
bool IsSocial(std::int32_t accountType) {
    switch (accountType) {
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 9:
        case 10:
        case 12:
        case 13:
        case 15:
        case 17:
            return true;
        default:
            return false;
    }
}

Json Callback(std::string_view name) {
    Json json;
    // `ordered_json` keeps the order of insertion, so the callback name stays the first key and
    // the handlers add their own fields after it.
    json["callback_function_name"] = name;
    return json;
}

std::string ShortClassName(const std::string& className) {
    // Gives "Activity" for "android.app.Activity"; a name without a dot comes back whole.
    const std::size_t dot = className.rfind('.');
    return dot == std::string::npos ? className : className.substr(dot + 1);
}

std::string Describe(std::string_view method, const JavaArgs& args) {
    // Builds the text as Java source would show the call, for example login(2) or traceEvent("a",
    // "b"). The recorded calls and the NoSuchMethodError message share this form.
    std::string text = std::string(method) + "(";
    for (std::size_t i = 0; i < args.size(); ++i) text += (i > 0 ? ", " : "") + DescribeJavaValue(args[i]);
    return text + ")";
}

const std::string& Text(const JavaArgs& args, std::size_t index) {
    // The index is not checked, and `std::get` throws on another kind; handlers rely on `Matches`
    // having compared count and kinds with the signature first.
    return std::get<std::string>(args[index]);
}
std::int32_t Int(const JavaArgs& args, std::size_t index) { return std::get<std::int32_t>(args[index]); }

}  // namespace

std::string_view SimulatedVessaSdk::OperationName(Operation operation) {
    static constexpr engine::EnumName<Operation> kNames[] = {
        {Operation::Install, "install"},         {Operation::Login, "login"},
        {Operation::BindOrLogin, "bindOrLogin"}, {Operation::BindInfo, "bindInfo"},
        {Operation::UserData, "userData"},       {Operation::RemoteConfig, "remoteConfig"},
        {Operation::DynamicLink, "dynamicLink"}};
    return engine::EnumNameOr(operation, kNames, "install");
}

std::optional<SimulatedVessaSdk::Operation> SimulatedVessaSdk::ParseOperation(std::string_view name) {
    // Compares with the output of `OperationName`, so the names are spelled in one table only. The
    // match is exact, including case.
    for (const Operation operation : kOperations) {
        if (OperationName(operation) == name) return operation;
    }
    return std::nullopt;
}

std::string SimulatedVessaSdk::Call::ToString() const {
    return ShortClassName(className) + "." + Describe(method, args);
}

// The thread enters `Deliver` as soon as it is created, so the members that `Deliver` uses must be
// initialised before `thread_`.
SimulatedVessaSdk::SimulatedVessaSdk() : thread_([this] { Deliver(); }) {}

SimulatedVessaSdk::~SimulatedVessaSdk() { Stop(); }

void SimulatedVessaSdk::Stop() {
    {
        engine::MutexLock lock(mutex_);
        stopping_ = true;
        pending_.clear();
    }
    changed_.notify_all();
    // The mutex is released by now, because `Deliver` has to take it again to leave its loop; a
    // callback already running is waited for. When a callback itself calls `Stop`, this is the
    // delivery thread, which cannot join itself, so the join is skipped. A second `Stop` after a
    // join finds nothing joinable.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

// --- Choosing answers --------------------------------------------------------------------------------

void SimulatedVessaSdk::SetFailing(Operation operation, bool failing) {
    engine::MutexLock lock(mutex_);
    // The handlers read this set when a call arrives, not when its answer is delivered, so a
    // change does not touch answers that are already queued.
    if (failing) {
        failing_.insert(operation);
    } else {
        failing_.erase(operation);
    }
}

void SimulatedVessaSdk::SetAllFailing(bool failing) {
    engine::MutexLock lock(mutex_);
    // Clearing first makes false undo single `SetFailing` choices as well.
    failing_.clear();
    if (failing) failing_.insert(kOperations.begin(), kOperations.end());
}

bool SimulatedVessaSdk::IsFailing(Operation operation) const {
    engine::MutexLock lock(mutex_);
    return failing_.contains(operation);
}

void SimulatedVessaSdk::SetFailureError(std::int64_t code, std::string extra) {
    engine::MutexLock lock(mutex_);
    // Used for the failures chosen through `SetFailing`. Errors that follow from the state, such
    // as an unsupported account type or a missing session, carry codes of their own.
    failureCode_ = code;
    failureExtra_ = std::move(extra);
}

void SimulatedVessaSdk::SetProfile(Profile profile) {
    engine::MutexLock lock(mutex_);
    // Queued answers are finished JSON texts and keep the old profile's values; only answers built
    // from now on show the new one.
    profile_ = std::move(profile);
}

// --- What happened -------------------------------------------------------------------------------------

std::vector<SimulatedVessaSdk::Call> SimulatedVessaSdk::Calls() const {
    engine::MutexLock lock(mutex_);
    // Returns a copy, since other threads may add calls as soon as the lock is gone. Calls that
    // ended in an exception are in it too.
    return calls_;
}

std::vector<std::string> SimulatedVessaSdk::CallsTo(std::string_view className) const {
    engine::MutexLock lock(mutex_);
    std::vector<std::string> texts;
    for (const Call& call : calls_) {
        if (call.className == className) texts.push_back(Describe(call.method, call.args));
    }
    return texts;
}

void SimulatedVessaSdk::ClearCalls() {
    engine::MutexLock lock(mutex_);
    calls_.clear();
}

bool SimulatedVessaSdk::IsInstalled() const {
    engine::MutexLock lock(mutex_);
    return installed_;
}

bool SimulatedVessaSdk::IsLoggedIn() const {
    engine::MutexLock lock(mutex_);
    // Becomes true within the login call itself, before the delegate has received its success
    // callback.
    return session_.has_value();
}

std::vector<std::string> SimulatedVessaSdk::Secrets() const {
    engine::MutexLock lock(mutex_);
    // Keeps the keys and tokens of earlier sessions as well: signing out or in again removes none
    // of them.
    return secrets_;
}

std::vector<std::string> SimulatedVessaSdk::CallbackErrors() const {
    engine::MutexLock lock(mutex_);
    return callbackErrors_;
}

std::vector<std::string> SimulatedVessaSdk::StorageErrors() const {
    engine::MutexLock lock(mutex_);
    return storageErrors_;
}

// --- The session on the device -------------------------------------------------------------------------

void SimulatedVessaSdk::KeepSessionIn(const std::filesystem::path& dataFolder) {
    engine::MutexLock lock(mutex_);
    sessionFile_.emplace(dataFolder);
    try {
        std::optional<Session> stored = sessionFile_->Load();
        if (stored && !IsStorableSession(*stored)) {
            // Thrown inside the `try`, so a well-formed record with unusable account types takes
            // the same path as a malformed file.
            throw engine::InputError(sessionFile_->Path().string() + " holds no session of this SDK");
        }
        if (!stored) return;
        // Loaded keys are listed next to the generated ones, so `Secrets` also covers a session
        // that `NewSecret` did not make in this run.
        secrets_.push_back(stored->sessionKey);
        secrets_.push_back(stored->accessToken);
        session_ = std::move(stored);
    } catch (const engine::InputError& error) {
        storageErrors_.push_back(std::string("the stored session is dropped: ") + error.what());
        // Brings the file in line with memory: it is removed when there is no session and
        // overwritten when one was already started. A file that was refused once is therefore not
        // read again at the next start, unless this write fails too.
        StoreSession();
    }
}

bool SimulatedVessaSdk::IsStorableSession(const Session& session) {
    // These checks protect the later `at` lookups in `AccountTypeTexts`, which would throw for an
    // unknown number. Type 11 is a key of the table but is refused separately, since it stands for
    // reusing a session and not for an account. A record of type 2 with {2, 10} bound passes; type
    // 14, or a bound type 1, does not.
    return session.accountType != kCacheAccountType && AccountTypeTexts().contains(session.accountType) &&
           std::ranges::all_of(session.boundTypes, IsSocial);
}

void SimulatedVessaSdk::StoreSession() {
    if (!sessionFile_) return;
    try {
        sessionFile_->Save(session_);
    } catch (const std::system_error& error) {
        // A failed write is noted and not passed on, so the sign-in or sign-out that caused it
        // still answers success and the session lives on in memory.
        storageErrors_.push_back(std::string("the session is not stored: ") + error.what());
    }
}

// --- Callbacks -----------------------------------------------------------------------------------------

void SimulatedVessaSdk::Emit(std::string_view className, std::string json) {
    // Lets a caller send a callback that no SDK call asked for. It takes the lock that `Answer`
    // expects to be held; the handlers call `Answer` directly because `CallStatic` already holds
    // it.
    engine::MutexLock lock(mutex_);
    Answer(className, std::move(json));
}

void SimulatedVessaSdk::Answer(std::string_view className, std::string json) {
    if (stopping_) return;
    pending_.push_back({std::string(className), std::move(json)});
    // The delivery thread and the callers of `WaitIdle` wait on the same condition variable, so
    // waking just one waiter could wake the wrong one.
    changed_.notify_all();
}

void SimulatedVessaSdk::WaitIdle() {
    // Must not be called from a callback: `delivering_` stays true until that callback returns, so
    // the wait would not end.
    engine::MutexLock lock(mutex_);
    while (!pending_.empty() || delivering_) changed_.wait(lock);
}

void SimulatedVessaSdk::Deliver() {
    engine::MutexLock lock(mutex_);
    while (true) {
        while (!stopping_ && pending_.empty()) changed_.wait(lock);
        if (stopping_) return;
        // Taken from the front, so answers arrive in the order in which they were queued, whatever
        // their class.
        Pending next = std::move(pending_.front());
        pending_.pop_front();
        // The delegate is looked up at delivery, not when the answer was queued: one registered in
        // between still receives it, and a replaced one does not. The copied pointer keeps the
        // proxy alive while the lock is released, even if `SetDelegate` replaces it meanwhile.
        const auto found = delegates_.find(next.className);
        const std::shared_ptr<JavaProxy> proxy = found != delegates_.end() ? found->second : nullptr;
        if (!proxy) {
            // Nobody listens: the answer is dropped, and a waiter may now find the SDK idle.
            changed_.notify_all();
            continue;
        }
        // Set before the unlock, because the queue may already be empty now and `WaitIdle` would
        // otherwise report idle while the callback is still running.
        delivering_ = true;
        // The callback runs without the lock so that it can call into the SDK again, for example
        // log in from the install callback; `CallStatic` needs this mutex.
        lock.unlock();
        std::string error;
        try {
            proxy->Invoke("onCommonResult", {JavaValue(std::move(next.json))});
        } catch (const std::exception& thrown) {
            error = thrown.what();
        } catch (...) {
            error = "unknown exception";
        }
        lock.lock();
        // Stored under the same lock that clears `delivering_`, so a caller returning from
        // `WaitIdle` already sees the error in `CallbackErrors`.
        if (!error.empty()) callbackErrors_.push_back(std::move(error));
        delivering_ = false;
        changed_.notify_all();
    }
}

// --- JavaRuntime ---------------------------------------------------------------------------------------

bool SimulatedVessaSdk::HasClass(std::string_view className) const {
    // The player class is accepted apart from the table because it offers only the activity field
    // here and no methods. No lock is needed, since the table does not change once built.
    return className == JavaBridge::kPlayerClass || Classes().contains(className);
}

std::optional<JavaObject> SimulatedVessaSdk::GetStaticObject(std::string_view className,
                                                             std::string_view field) const {
    if (className == JavaBridge::kPlayerClass && field == JavaBridge::kCurrentActivityField) {
        return JavaObject{"android.app.Activity", 1};
    }
    return std::nullopt;
}

bool SimulatedVessaSdk::Matches(const std::string& signature, const JavaArgs& args) {
    if (signature.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool fits =
            (signature[i] == 'S' && std::holds_alternative<std::string>(args[i])) ||
            (signature[i] == 'I' && std::holds_alternative<std::int32_t>(args[i])) ||
            (signature[i] == 'Z' && std::holds_alternative<bool>(args[i])) ||
            (signature[i] == 'P' && std::holds_alternative<std::shared_ptr<JavaProxy>>(args[i]));
        if (!fits) return false;
    }
    return true;
}

JavaValue SimulatedVessaSdk::CallStatic(std::string_view className, std::string_view method,
                                        const JavaArgs& args) {
    engine::MutexLock lock(mutex_);
    // Recorded before any lookup, so calls to unknown classes or with wrong arguments show up in
    // `Calls` as well. The entry holds the arguments, so a proxy passed here stays alive at least
    // until `ClearCalls`.
    calls_.push_back({std::string(className), std::string(method), args});
    const auto cls = Classes().find(className);
    if (cls == Classes().end()) throw JavaException("ClassNotFoundException: " + std::string(className));
    const auto found = cls->second.find(method);
    // A known method with the wrong arguments is reported just like a missing one, and the message
    // shows the arguments that were passed.
    if (found == cls->second.end() || !Matches(found->second.signature, args)) {
        throw JavaException("NoSuchMethodError: " + std::string(className) + "." + Describe(method, args));
    }
    return found->second.handler(*this, args);
}

// The handlers run under `mutex_`, which `CallStatic` holds; the analysis cannot follow a call
// through the table.
const std::map<std::string, SimulatedVessaSdk::ClassMethods, std::less<>>& SimulatedVessaSdk::Classes() {
    using S = SimulatedVessaSdk;
    // The lambda keeps a view of the class name, not a copy. The table lives until the program
    // ends, so only names of static lifetime may be passed in.
    const auto setDelegate = [](std::string_view className) {
        return Method{"P", [className](S& sdk, const JavaArgs& args)
                               BINGO_NO_THREAD_SAFETY_ANALYSIS { return sdk.SetDelegate(className, args); }};
    };
    // For methods that have no effect beyond their entry in `calls_`: they return void and queue
    // no callback.
    const auto record = [](std::string signature) {
        return Method{std::move(signature),
                      [](S&, const JavaArgs&) BINGO_NO_THREAD_SAFETY_ANALYSIS { return JavaValue(); }};
    };
    // For getters: `read` picks a profile field, whose value is returned from the call itself and
    // not through a delegate. The field's type must be one that `JavaValue` can hold.
    const auto answer = [](auto read) {
        return Method{"", [read](S& sdk, const JavaArgs&)
                              BINGO_NO_THREAD_SAFETY_ANALYSIS { return JavaValue(read(sdk.profile_)); }};
    };
    // Built once, on first use. The key, the signature and the handler have to fit together:
    // `Int(args, 0)` is valid only because the signature starts with I.
    static const std::map<std::string, ClassMethods, std::less<>> classes{
        {std::string(kCoreClass),
         {{"setDelegate", setDelegate(kCoreClass)},
          {"install",
           {"S", [](S& sdk, const JavaArgs&) BINGO_NO_THREAD_SAFETY_ANALYSIS { return sdk.Install(); }}},
          {"isSdkInstalled",
           {"", [](S& sdk, const JavaArgs&)
                    BINGO_NO_THREAD_SAFETY_ANALYSIS { return JavaValue(sdk.installed_); }}},
          {"traceData", record("SSI")}}},
        {std::string(kUtilsClass),
         {{"getAvailableMemory", answer([](const Profile& p) { return p.availableMemory; })},
          {"gotoGooglePlayStore", record("S")}}},
        {std::string(kAccountClass),
         {{"setDelegate", setDelegate(kAccountClass)},
          {"isUserLoggedIn",
           {"", [](S& sdk, const JavaArgs&)
                    BINGO_NO_THREAD_SAFETY_ANALYSIS { return JavaValue(sdk.session_.has_value()); }}},
          {"login",
           {"I", [](S& sdk, const JavaArgs& args)
                     BINGO_NO_THREAD_SAFETY_ANALYSIS { return sdk.Login(Int(args, 0)); }}},
          {"logout",
           {"", [](S& sdk, const JavaArgs&) BINGO_NO_THREAD_SAFETY_ANALYSIS { return sdk.Logout(); }}},
          {"getBindSocialInfo",
           {"",
            [](S& sdk, const JavaArgs&) BINGO_NO_THREAD_SAFETY_ANALYSIS { return sdk.GetBindSocialInfo(); }}},
          {"bindOrLogin",
           {"I", [](S& sdk, const JavaArgs& args)
                     BINGO_NO_THREAD_SAFETY_ANALYSIS { return sdk.BindOrLogin(Int(args, 0)); }}}}},
        {std::string(kFacebookClass),
         {{"setDelegate", setDelegate(kFacebookClass)},
          {"getUserData",
           {"", [](S& sdk, const JavaArgs&) BINGO_NO_THREAD_SAFETY_ANALYSIS { return sdk.GetUserData(); }}},
          {"logEvent", record("S")}}},
        {std::string(kHelpshiftClass),
         {{"setDelegate", setDelegate(kHelpshiftClass)},
          {"showConversation", record("")},
          {"showFAQs", record("")},
          {"setCustomTags", record("S")}}},
        {std::string(kSurveyClass), {{"setDelegate", setDelegate(kSurveyClass)}}},
        {std::string(kAppRateClass),
         {{"setDelegate", setDelegate(kAppRateClass)}, {"inAppReview", record("")}}},
        {std::string(kRemoteConfigClass),
         {{"setDelegate", setDelegate(kRemoteConfigClass)},
          {"fetchAndActivateConfig",
           {"", [](S& sdk, const JavaArgs&)
                    BINGO_NO_THREAD_SAFETY_ANALYSIS { return sdk.FetchAndActivateConfig(); }}}}},
        {std::string(kDynamicLinkClass),
         {{"setDelegate", setDelegate(kDynamicLinkClass)},
          {"buildShortDynamicLink",
           {"S", [](S& sdk, const JavaArgs& args)
                     BINGO_NO_THREAD_SAFETY_ANALYSIS { return sdk.BuildShortDynamicLink(Text(args, 0)); }}},
          {"requestPayload",
           {"",
            [](S& sdk, const JavaArgs&) BINGO_NO_THREAD_SAFETY_ANALYSIS { return sdk.RequestPayload(); }}}}},
        {std::string(kGoogleAnalyticsClass),
         {{"traceEvent", record("SS")}, {"setUserProperties", record("S")}}},
        {std::string(kThinkingGameClass),
         {{"traceEvent", record("SS")},
          {"userSet", record("IS")},
          {"getDistinctId", answer([](const Profile& p) { return p.distinctId; })}}},
        {std::string(kAdjustClass),
         {{"adjustTrackEvent", record("S")},
          {"getCampaign", answer([](const Profile& p) { return p.campaign; })},
          {"isHighQualityUserFromAds", answer([](const Profile& p) { return p.highQualityUser; })}}},
    };
    return classes;
}

// --- The SDK's behaviour -------------------------------------------------------------------------------

JavaValue SimulatedVessaSdk::SetDelegate(std::string_view className, const JavaArgs& args) {
    const auto& proxy = std::get<std::shared_ptr<JavaProxy>>(args[0]);
    // A null proxy passes this check and is stored below, which unregisters the class's delegate:
    // `Deliver` then drops its answers.
    if (proxy && proxy->JavaInterface() != kCallbackInterface) {
        throw JavaException("ClassCastException: " + proxy->JavaInterface() + " is not " +
                            std::string(kCallbackInterface));
    }
    delegates_[std::string(className)] = proxy;
    return {};
}

std::string SimulatedVessaSdk::ErrorText() const {
    // Gives a text, not an object. `AnswerError` places it as a string under "error", so a
    // listener has to parse the inner JSON separately.
    Json error;
    error["errorCode"] = failureCode_;
    error["extra"] = failureExtra_;
    return error.dump();
}

std::string SimulatedVessaSdk::NewSecret(std::string_view prefix) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string secret(prefix);
    // Adds 32 hex digits, 4 bits from each draw, so a key with the prefix "sk-" is 35 characters
    // long.
    for (int i = 0; i < 32; ++i) secret += kHex[random_() % 16];
    secrets_.push_back(secret);
    return secret;
}

std::string SimulatedVessaSdk::SessionJson() const {
    // Needs a session: callers make sure that `session_` is set, since an empty optional must not
    // be dereferenced.
    const Session& session = *session_;
    const std::string_view typeText = AccountTypeTexts().at(session.accountType);
    Json json;
    json["qpid"] = profile_.qpid;
    json["account_type"] = typeText;
    json["session_key"] = session.sessionKey;
    json["expire_on"] = session.expireOn;
    json["email"] = profile_.email;
    // The account type goes out as its text. Type 2 gives "facebook" in both "account_type" and
    // "sns_platform"; type 1 gives "email" and no social fields, so its access token is not part
    // of the answer.
    if (IsSocial(session.accountType)) {
        json["sns_platform"] = typeText;
        json["sns_id"] = "sns-" + profile_.qpid;
        json["sns_name"] = profile_.snsName;
        json["sns_access_token"] = session.accessToken;
    }
    return json.dump();
}

JavaValue SimulatedVessaSdk::AnswerError(std::string_view className, std::string_view callback,
                                         std::string errorText) {
    Json json = Callback(callback);
    json["error"] = std::move(errorText);
    Answer(className, json.dump());
    return {};
}

std::string SimulatedVessaSdk::ErrorTextWithCode(std::int64_t code) {
    return Json{{"errorCode", code}}.dump();
}

void SimulatedVessaSdk::StartSession(std::int32_t accountType) {
    // Replaces the whole session, with no bound types yet. The expiry is the same for each
    // session: 1,900,000,000 + 2,592,000 = 1,902,592,000. The braces evaluate from left to right,
    // so the session key is drawn before the access token.
    session_ =
        Session{accountType, NewSecret("sk-"), NewSecret("at-"), kSessionEpoch + kSessionLifetimeSeconds, {}};
}

JavaValue SimulatedVessaSdk::Install() {
    // A failing install leaves `installed_` as it was. The flag only answers queries; the other
    // handlers do not require an installed SDK.
    if (failing_.contains(Operation::Install))
        return AnswerError(kCoreClass, "OnSdkInstallError", ErrorText());
    installed_ = true;
    Answer(kCoreClass, Callback("OnSdkInstallSuccess").dump());
    return {};
}

JavaValue SimulatedVessaSdk::Login(std::int32_t accountType) {
    // Checked before the failure switch, so an unsupported type gets its own code even while
    // logins are set to fail. Both errors leave an existing session untouched.
    if (!AccountTypeTexts().contains(accountType)) {
        return AnswerError(kAccountClass, "OnLoginError", ErrorTextWithCode(kUnsupportedAccountTypeCode));
    }
    if (failing_.contains(Operation::Login)) return AnswerError(kAccountClass, "OnLoginError", ErrorText());
    if (accountType == kCacheAccountType) {
        // The cache signs in again with the session kept on the device, of its own account type.
        if (!session_) return AnswerError(kAccountClass, "OnLoginError", ErrorTextWithCode(kNotLoggedInCode));
    } else {
        // The earlier session's bound types go with it: after login(2) the set is {2}, and a
        // following login(1) leaves it empty.
        StartSession(accountType);
        if (IsSocial(accountType)) session_->boundTypes.insert(accountType);
        StoreSession();
    }
    Json json = Callback("OnLoginSuccess");
    json["session"] = SessionJson();
    Answer(kAccountClass, json.dump());
    return {};
}

JavaValue SimulatedVessaSdk::Logout() {
    session_.reset();
    // With the session gone this removes the stored file, so a later cache login, even after a
    // restart, finds nothing to sign in with. Signing out without a session still answers
    // OnLogout.
    StoreSession();
    Answer(kAccountClass, Callback("OnLogout").dump());
    return {};
}

JavaValue SimulatedVessaSdk::BindOrLogin(std::int32_t accountType) {
    if (!AccountTypeTexts().contains(accountType)) {
        return AnswerError(kAccountClass, "OnBindOrLoginError",
                           ErrorTextWithCode(kUnsupportedAccountTypeCode));
    }
    if (failing_.contains(Operation::BindOrLogin))
        return AnswerError(kAccountClass, "OnBindOrLoginError", ErrorText());
    // Signed in: the social account joins the current account, which signs in with it from now on.
    const bool isBind = session_.has_value();
    // Read before `StartSession`, which fills `session_`. Binding keeps the session key, access
    // token and expiry: login(2) followed by bindOrLogin(10) gives type 10 with {2, 10} bound and
    // "isbind" true. Without a session, bindOrLogin(10) starts a new one with {10} bound and
    // "isbind" false.
    if (isBind) {
        session_->accountType = accountType;
    } else {
        StartSession(accountType);
    }
    if (IsSocial(accountType)) session_->boundTypes.insert(accountType);
    StoreSession();
    Json json = Callback("OnBindOrLoginSuccess");
    json["isbind"] = isBind;
    json["session"] = SessionJson();
    Answer(kAccountClass, json.dump());
    return {};
}

JavaValue SimulatedVessaSdk::GetBindSocialInfo() {
    // The missing session is checked first, so its code wins over a failure chosen through
    // `SetFailing`.
    if (!session_)
        return AnswerError(kAccountClass, "OnGetBindInfoError", ErrorTextWithCode(kNotLoggedInCode));
    if (failing_.contains(Operation::BindInfo))
        return AnswerError(kAccountClass, "OnGetBindInfoError", ErrorText());
    // Starts as an object so that an account without bound types gives {} and not null. With {2,
    // 10} bound the keys are "facebook" and "google", in the order of the set, each with the same
    // id and name from the profile.
    Json detail = Json::object();
    for (const std::int32_t type : session_->boundTypes) {
        detail[std::string(AccountTypeTexts().at(type))] = {{"social_id", "sns-" + profile_.qpid},
                                                            {"nick_name", profile_.snsName}};
    }
    Json json = Callback("OnGetBindInfoSuccess");
    json["qpid"] = profile_.qpid;
    json["email"] = profile_.email;
    json["social_detail"] = std::move(detail);
    Answer(kAccountClass, json.dump());
    return {};
}

JavaValue SimulatedVessaSdk::GetUserData() {
    constexpr std::int32_t kFacebook = 2;
    // The current account type counts, not the bound ones: after login(2) and bindOrLogin(10) the
    // type is 10, and this answers the not-logged-in error although 2 is still bound.
    if (!session_ || session_->accountType != kFacebook) {
        return AnswerError(kFacebookClass, "OnGetUserDataError", ErrorTextWithCode(kNotLoggedInCode));
    }
    if (failing_.contains(Operation::UserData))
        return AnswerError(kFacebookClass, "OnGetUserDataError", ErrorText());
    Json user;
    user["uid"] = "sns-" + profile_.qpid;
    user["pic"] = "https://graph.example.com/sns-" + profile_.qpid + "/picture";
    user["name"] = profile_.snsName;
    user["gender"] = "";
    user["email"] = profile_.email;
    user["access_token"] = session_->accessToken;
    Json json = Callback("OnGetUserDataSuccess");
    // The user travels as JSON text inside the JSON answer, so "message" is a string with escaped
    // quotes.
    json["message"] = user.dump();
    Answer(kFacebookClass, json.dump());
    return {};
}

JavaValue SimulatedVessaSdk::FetchAndActivateConfig() {
    if (failing_.contains(Operation::RemoteConfig)) {
        return AnswerError(kRemoteConfigClass, "onFetchAndActivateConfigFail", ErrorText());
    }
    Json json = Callback("onFetchAndActivateConfigSuccess");
    // The success answer carries an empty set of values, written as {}.
    json["configs"] = Json::object();
    Answer(kRemoteConfigClass, json.dump());
    return {};
}

// Dynamic-link errors are objects of their own form, not error texts.
JavaValue SimulatedVessaSdk::AnswerDynamicLinkError(std::string_view callback) {
    Json json = Callback(callback);
    // Takes the code and text set by `SetFailureError`, but under "code" and "message" instead of
    // "errorCode" and "extra"; "extra" is left empty here.
    json["error"] = {{"code", failureCode_}, {"message", failureExtra_}, {"extra", ""}};
    Answer(kDynamicLinkClass, json.dump());
    return {};
}

JavaValue SimulatedVessaSdk::RequestPayload() {
    if (failing_.contains(Operation::DynamicLink)) return AnswerDynamicLinkError("onRequestPayloadFail");
    Json json = Callback("onRequestPayloadSuccess");
    json["payload"] = profile_.dynamicLinkPayload;
    Answer(kDynamicLinkClass, json.dump());
    return {};
}

JavaValue SimulatedVessaSdk::BuildShortDynamicLink(const std::string& /*payload*/) {
    if (failing_.contains(Operation::DynamicLink)) return AnswerDynamicLinkError("onBuildShortLinkFail");
    Json json = Callback("onBuildShortLinkSuccess");
    // The payload has no influence on the link. The counter rises before use and only on success,
    // so repeated calls give different links and a failed call uses up no number.
    json["shortLink"] = "https://sim.link/" + std::to_string(++shortLinks_);
    Answer(kDynamicLinkClass, json.dump());
    return {};
}

}  // namespace android

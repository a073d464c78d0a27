#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/android/JavaRuntime.h"
#include "platform/android/SimulatedSessionFile.h"
#include "platform/engine/Mutex.h"

namespace android {

// The maker's Android SDK as this machine simulates it: the Java classes of `com.tessaro.sdk.vessa3d`
// with the static methods the app calls, plus the engine's player class with its current activity.
// Every call is recorded. Answers come back as JSON texts through the callback proxy that the class's
// `setDelegate` received, delivered in order from the SDK's own thread, like the real SDK's. Whether an
// operation succeeds or fails is chosen per operation (tests, and a flag of the program). Given the
// app's data folder, it keeps the signed-in session there, as the real SDK keeps it on the device, so
// that the next start of the app signs in from the cache.
class SimulatedVessaSdk final : public JavaRuntime {
public:
    static constexpr std::string_view kCallbackInterface = "com.tessaro.sdk.vessa3d.core.TQSDKVessaCallBack";
    static constexpr std::string_view kCoreClass = "com.tessaro.sdk.vessa3d.core.TQSdkWrapper";
    static constexpr std::string_view kUtilsClass = "com.tessaro.sdk.vessa3d.TQSdkUtilsWrapper";
    static constexpr std::string_view kAccountClass = "com.tessaro.sdk.vessa3d.TQAccountWrapper";
    static constexpr std::string_view kFacebookClass = "com.tessaro.sdk.vessa3d.TQFacebookWrapper";
    static constexpr std::string_view kHelpshiftClass = "com.tessaro.sdk.vessa3d.TQHelpshiftWrapper";
    static constexpr std::string_view kSurveyClass = "com.tessaro.sdk.vessa3d.TQSurveyWrapper";
    static constexpr std::string_view kAppRateClass = "com.tessaro.sdk.vessa3d.TQAppRateWrapper";
    static constexpr std::string_view kRemoteConfigClass =
        "com.tessaro.sdk.vessa3d.config.TQConfigVessaWrapper";
    static constexpr std::string_view kDynamicLinkClass =
        "com.tessaro.sdk.vessa3d.dynamiclink.TQDynamiclinkVessaWrapper";
    static constexpr std::string_view kGoogleAnalyticsClass =
        "com.tessaro.sdk.vessa3d.TQGoogleAnalyticsWrapper";
    static constexpr std::string_view kThinkingGameClass = "com.tessaro.sdk.vessa3d.TQThinkinggameWrapper";
    static constexpr std::string_view kAdjustClass = "com.tessaro.sdk.vessa3d.TQAdjustWrapper";

    // Error codes of the simulated SDK's own answers.
    static constexpr std::int64_t kNotLoggedInCode = 2700;
    static constexpr std::int64_t kUnsupportedAccountTypeCode = 1002;

    // The operations whose outcome can be chosen.
    enum class Operation { Install, Login, BindOrLogin, BindInfo, UserData, RemoteConfig, DynamicLink };
    static constexpr std::array<Operation, 7> kOperations{
        Operation::Install,  Operation::Login,        Operation::BindOrLogin, Operation::BindInfo,
        Operation::UserData, Operation::RemoteConfig, Operation::DynamicLink};
    // "install", "login", "bindOrLogin", "bindInfo", "userData", "remoteConfig", "dynamicLink".
    static std::string_view OperationName(Operation operation);
    static std::optional<Operation> ParseOperation(std::string_view name);

    // The player and device as the SDK knows them.
    struct Profile {
        std::string qpid = "20000001";
        std::string email = "player@example.com";
        std::string snsName = "Sim Player";
        std::string campaign;  // the attribution campaign; empty for an organic install
        bool highQualityUser = false;
        std::string distinctId = "sim-distinct-id";
        std::string availableMemory = "2048";
        std::string dynamicLinkPayload = "sim-payload";
    };

    // One call the SDK received, as made.
    struct Call {
        std::string className;
        std::string method;
        JavaArgs args;
        // "Class.method(arg, ...)" with the short class name, e.g. TQAccountWrapper.login(2).
        std::string ToString() const;
    };

    SimulatedVessaSdk();
    ~SimulatedVessaSdk() override;
    // Ends the delivery thread: nothing is answered afterwards, and what waits is dropped. The
    // program calls it before its engine goes, since the bridge's users may keep the SDK alive longer.
    void Stop();
    SimulatedVessaSdk(const SimulatedVessaSdk&) = delete;
    SimulatedVessaSdk& operator=(const SimulatedVessaSdk&) = delete;

    // --- Choosing answers --------------------------------------------------------------------------
    void SetFailing(Operation operation, bool failing);
    void SetAllFailing(bool failing);
    bool IsFailing(Operation operation) const;
    // The error that failing operations answer with.
    void SetFailureError(std::int64_t code, std::string extra);
    void SetProfile(Profile profile);
    // Keeps the session in the app's data folder from now on: a session stored there by an earlier
    // run is signed in again at once, and every later sign-in, bind and logout is stored. A stored
    // file that holds no session of this SDK is dropped, and the reason kept in `StorageErrors`.
    void KeepSessionIn(const std::filesystem::path& dataFolder);

    // --- What happened ---------------------------------------------------------------------------
    std::vector<Call> Calls() const;
    // The calls to one class, as "method(args)" texts.
    std::vector<std::string> CallsTo(std::string_view className) const;
    void ClearCalls();
    bool IsInstalled() const;
    bool IsLoggedIn() const;
    // Every session key and access token handed out so far (tests check that none reaches a log).
    std::vector<std::string> Secrets() const;
    // Errors thrown by a callback proxy, which the SDK's thread caught. They stay on the Java side, as
    // a device's would: the thread never writes to the engine's console, which may be going.
    std::vector<std::string> CallbackErrors() const;
    // Why a stored session was dropped or a change could not be stored; they stay on the Java side too.
    std::vector<std::string> StorageErrors() const;

    // --- Driving callbacks ---------------------------------------------------------------------------
    // Queues a callback text for the proxy registered by `className`'s setDelegate (dropped when none is).
    void Emit(std::string_view className, std::string json);
    // Waits until every callback queued so far has been delivered.
    void WaitIdle();

    // --- JavaRuntime ---------------------------------------------------------------------------------
    bool HasClass(std::string_view className) const override;
    JavaValue CallStatic(std::string_view className, std::string_view method, const JavaArgs& args) override;
    std::optional<JavaObject> GetStaticObject(std::string_view className,
                                              std::string_view field) const override;

private:
    using Session = SimulatedSessionFile::Record;
    using Handler = std::function<JavaValue(SimulatedVessaSdk&, const JavaArgs&)>;
    struct Method {
        std::string signature;  // one letter per argument: S text, I int, Z boolean, P proxy
        Handler handler;
    };
    using ClassMethods = std::map<std::string, Method, std::less<>>;
    struct Pending {
        std::string className;
        std::string json;
    };

    static const std::map<std::string, ClassMethods, std::less<>>& Classes();
    static bool Matches(const std::string& signature, const JavaArgs& args);

    // Handlers run under `mutex_`.
    JavaValue SetDelegate(std::string_view className, const JavaArgs& args) BINGO_REQUIRES(mutex_);
    JavaValue Install() BINGO_REQUIRES(mutex_);
    JavaValue Login(std::int32_t accountType) BINGO_REQUIRES(mutex_);
    JavaValue Logout() BINGO_REQUIRES(mutex_);
    JavaValue BindOrLogin(std::int32_t accountType) BINGO_REQUIRES(mutex_);
    JavaValue GetBindSocialInfo() BINGO_REQUIRES(mutex_);
    JavaValue GetUserData() BINGO_REQUIRES(mutex_);
    JavaValue FetchAndActivateConfig() BINGO_REQUIRES(mutex_);
    JavaValue RequestPayload() BINGO_REQUIRES(mutex_);
    JavaValue BuildShortDynamicLink(const std::string& payload) BINGO_REQUIRES(mutex_);

    JavaValue AnswerError(std::string_view className, std::string_view callback, std::string errorText)
        BINGO_REQUIRES(mutex_);
    JavaValue AnswerDynamicLinkError(std::string_view callback) BINGO_REQUIRES(mutex_);
    void StartSession(std::int32_t accountType) BINGO_REQUIRES(mutex_);
    // Writes the session as it now is to the data folder, when the SDK keeps it there.
    void StoreSession() BINGO_REQUIRES(mutex_);
    // A stored session this SDK could have handed out: a known account type that is not the cache's.
    static bool IsStorableSession(const Session& session);
    std::string ErrorText() const BINGO_REQUIRES(mutex_);
    static std::string ErrorTextWithCode(std::int64_t code);
    std::string NewSecret(std::string_view prefix) BINGO_REQUIRES(mutex_);
    std::string SessionJson() const BINGO_REQUIRES(mutex_);
    void Answer(std::string_view className, std::string json) BINGO_REQUIRES(mutex_);
    void Deliver();

    mutable engine::Mutex mutex_;
    engine::ConditionVariable changed_;
    std::set<Operation> failing_ BINGO_GUARDED_BY(mutex_);
    std::int64_t failureCode_ BINGO_GUARDED_BY(mutex_) = 1003;
    std::string failureExtra_ BINGO_GUARDED_BY(mutex_) = "simulated failure";
    Profile profile_ BINGO_GUARDED_BY(mutex_);
    std::vector<Call> calls_ BINGO_GUARDED_BY(mutex_);
    std::map<std::string, std::shared_ptr<JavaProxy>, std::less<>> delegates_ BINGO_GUARDED_BY(mutex_);
    bool installed_ BINGO_GUARDED_BY(mutex_) = false;
    std::optional<Session> session_ BINGO_GUARDED_BY(mutex_);
    std::optional<SimulatedSessionFile> sessionFile_ BINGO_GUARDED_BY(mutex_);
    std::vector<std::string> secrets_ BINGO_GUARDED_BY(mutex_);
    std::vector<std::string> callbackErrors_ BINGO_GUARDED_BY(mutex_);
    std::vector<std::string> storageErrors_ BINGO_GUARDED_BY(mutex_);
    std::mt19937_64 random_ BINGO_GUARDED_BY(mutex_){std::random_device{}()};
    int shortLinks_ BINGO_GUARDED_BY(mutex_) = 0;
    std::deque<Pending> pending_ BINGO_GUARDED_BY(mutex_);
    bool delivering_ BINGO_GUARDED_BY(mutex_) = false;
    bool stopping_ BINGO_GUARDED_BY(mutex_) = false;
    std::thread thread_;
};

}  // namespace android

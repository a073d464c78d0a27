/*
 * Drives the simulated Java SDK as the app does and checks what it records, answers and stores. A
 * call goes through JavaBridge and JavaClass::CallStatic into the SDK, which answers later from
 * its own thread by invoking the delegate set for that class. RecordingProxy is that delegate: it
 * keeps the answer texts, mostly JSON, for the test to read. A test therefore sets the delegate
 * first, makes the call, and waits with WaitIdle before it looks. The storage tests add a
 * temporary data folder and start further SDK objects on it to stand for later runs of the app.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "platform/android/JavaBridge.h"
#include "platform/android/SimulatedVessaSdk.h"
#include "platform/engine/Mutex.h"
#include "platform/engine/WholeFile.h"
#include "tests/support/TempDir.h"

namespace android {
namespace {

using Sdk = SimulatedVessaSdk;
using nlohmann::json;

// Records what the Java side calls back with, and on which thread.
class RecordingProxy : public JavaProxy {
public:
    // The default is the interface that setDelegate accepts; another name lets a test provoke a
    // refusal.
    explicit RecordingProxy(std::string javaInterface = std::string(Sdk::kCallbackInterface))
        : JavaProxy(std::move(javaInterface)) {}

    // Runs on the SDK's thread while the test may be reading, hence the lock. A method or argument
    // count that does not fit raises JavaException. The text "throw" raises a plain runtime_error
    // before anything is recorded, so that text never shows up in Texts().
    JavaValue Invoke(std::string_view method, const JavaArgs& args) override {
        const engine::MutexLock lock(mutex_);
        if (method != "onCommonResult" || args.size() != 1) throw JavaException("no such method");
        const std::string& text = std::get<std::string>(args[0]);
        if (text == "throw") throw std::runtime_error("handler failed");
        texts_.push_back(text);
        // Pushed under the same lock as the text, so equal indexes in both vectors belong to the
        // same callback.
        threads_.push_back(std::this_thread::get_id());
        return {};
    }
    // Returns a copy, so the caller can go through it after the lock is released.
    std::vector<std::string> Texts() const {
        const engine::MutexLock lock(mutex_);
        return texts_;
    }
    std::vector<std::thread::id> Threads() const {
        const engine::MutexLock lock(mutex_);
        return threads_;
    }
    // The last callback, parsed.
    json Last() const {
        const engine::MutexLock lock(mutex_);
        // With no callback yet this is a null JSON value. Looking up a key in it gives null again,
        // so a comparison fails cleanly, but get<std::string>() on that null throws. This is why
        // tests assert the callback name before they unpack a nested text.
        return texts_.empty() ? json() : json::parse(texts_.back());
    }

private:
    // Mutable so that the const readers can lock it.
    mutable engine::Mutex mutex_;
    std::vector<std::string> texts_ BINGO_GUARDED_BY(mutex_);
    std::vector<std::thread::id> threads_ BINGO_GUARDED_BY(mutex_);
};

class SimulatedVessaSdkTest : public ::testing::Test {
protected:
    SimulatedVessaSdkTest() : sdk_(std::make_shared<Sdk>()), bridge_(sdk_) {}

    JavaClass Class(std::string_view name) {
        auto found = bridge_.FindClass(name);
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The name has
        // to be one the bridge knows, since the result is dereferenced either way.
        EXPECT_TRUE(found.has_value()) << name;
        return *found;
    }
    // Registers a fresh recorder for one class only; answers of other classes do not reach it. It
    // replaces nothing in the test's hands, so keep the returned pointer to read the answers.
    std::shared_ptr<RecordingProxy> Delegate(std::string_view className) {
        auto proxy = std::make_shared<RecordingProxy>();
        Class(className).CallStatic("setDelegate", proxy);
        return proxy;
    }
    // Runs a call and waits for the answers it caused.
    template <class... Args>
    void CallAndWait(std::string_view className, std::string_view method, Args&&... args) {
        Class(className).CallStatic(method, std::forward<Args>(args)...);
        // Without this wait, Last() could still show the answer to an earlier call.
        sdk_->WaitIdle();
    }

    // Declared before bridge_, because members are initialised in declaration order and the bridge
    // is built from this pointer. The test keeps its own reference to steer the SDK directly.
    std::shared_ptr<Sdk> sdk_;
    JavaBridge bridge_;
};

TEST(JavaBridgeTest, ClassesAreFoundOnlyThroughTheCurrentBridge) {
    // Uses no fixture, because the fixture would already have made a bridge current.
    EXPECT_FALSE(JavaBridge::Find(Sdk::kCoreClass).has_value());
    {
        JavaBridge bridge(std::make_shared<Sdk>());
        EXPECT_EQ(JavaBridge::TryCurrent(), &bridge);
        EXPECT_TRUE(JavaBridge::Find(Sdk::kCoreClass).has_value());
        EXPECT_FALSE(JavaBridge::Find("com.tessaro.sdk.vessa3d.TQSdkWrapper").has_value());
        // Only one bridge may exist at a time. The failed second one must leave the first current,
        // which the next lines rely on.
        EXPECT_THROW(JavaBridge second(std::make_shared<Sdk>()), std::logic_error);
        const auto activity = bridge.CurrentActivity();
        ASSERT_TRUE(activity.has_value());
        EXPECT_EQ(activity->className, "android.app.Activity");
    }
    // The bridge's destructor has withdrawn it, so a later test can create its own.
    EXPECT_EQ(JavaBridge::TryCurrent(), nullptr);
}

TEST_F(SimulatedVessaSdkTest, RecordsEveryCallWithItsArguments) {
    // The argument types matter as much as the values, so integers are passed as std::int32_t
    // explicitly.
    Class(Sdk::kCoreClass).CallStatic("traceData", "token", R"({"a":1})", std::int32_t{16});
    Class(Sdk::kThinkingGameClass).CallStatic("userSet", std::int32_t{1}, "{}");
    EXPECT_EQ(Class(Sdk::kAdjustClass).CallStatic<bool>("isHighQualityUserFromAds"), false);
    const auto calls = sdk_->Calls();
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0].className, Sdk::kCoreClass);
    EXPECT_EQ(calls[0].method, "traceData");
    // ToString shortens the class to its last part and escapes quotes inside strings; CallsTo
    // below leaves the class out altogether.
    EXPECT_EQ(calls[0].ToString(), R"(TQSdkWrapper.traceData("token", "{\"a\":1}", 16))");
    EXPECT_EQ(sdk_->CallsTo(Sdk::kThinkingGameClass), std::vector<std::string>{R"(userSet(1, "{}"))"});
    sdk_->ClearCalls();
    EXPECT_TRUE(sdk_->Calls().empty());
}

// One mismatch per line: a string where an integer belongs, a missing argument, an unknown method,
// a wrong return type, and a proxy for another interface.
TEST_F(SimulatedVessaSdkTest, CallsThatFitNoMethodFailLikeJava) {
    EXPECT_THROW(Class(Sdk::kAccountClass).CallStatic("login", "2"), JavaException);
    EXPECT_THROW(Class(Sdk::kAccountClass).CallStatic("login"), JavaException);
    EXPECT_THROW(Class(Sdk::kAccountClass).CallStatic("signIn", std::int32_t{2}), JavaException);
    EXPECT_THROW(Class(Sdk::kAdjustClass).CallStatic<std::string>("isHighQualityUserFromAds"), JavaException);
    EXPECT_THROW(
        Class(Sdk::kCoreClass).CallStatic("setDelegate", std::make_shared<RecordingProxy>("other.Iface")),
        JavaException);
    EXPECT_EQ(sdk_->Calls().size(), 5U);  // received, even when refused
}

TEST_F(SimulatedVessaSdkTest, AnswersArriveInOrderFromTheSdkThread) {
    const auto proxy = Delegate(Sdk::kSurveyClass);
    for (int i = 0; i < 5; ++i) sdk_->Emit(Sdk::kSurveyClass, "text " + std::to_string(i));
    sdk_->Emit(Sdk::kHelpshiftClass, "nobody listens");  // no delegate: dropped
    sdk_->WaitIdle();
    EXPECT_EQ(proxy->Texts(), (std::vector<std::string>{"text 0", "text 1", "text 2", "text 3", "text 4"}));
    // Callbacks must not run on the calling thread, so code that handles them has to expect a
    // foreign one.
    for (const auto id : proxy->Threads()) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(SimulatedVessaSdkTest, WaitIdleReturnsOnceAnswersNobodyListensToAreDropped) {
    // Dropped answers have to count as finished too, or WaitIdle would wait for them without end.
    // The large number gives the test and the SDK's thread many chances to meet at an awkward
    // moment.
    for (int i = 0; i < 20000; ++i) sdk_->Emit(Sdk::kHelpshiftClass, "dropped");
    sdk_->WaitIdle();
    // Set only after the queue has emptied, so the new delegate hears none of the earlier texts.
    const auto proxy = Delegate(Sdk::kHelpshiftClass);
    sdk_->Emit(Sdk::kHelpshiftClass, "heard");
    sdk_->WaitIdle();
    EXPECT_EQ(proxy->Texts(), std::vector<std::string>{"heard"});
}

TEST_F(SimulatedVessaSdkTest, AStoppedSdkAnswersNothingMore) {
    const auto proxy = Delegate(Sdk::kSurveyClass);
    sdk_->Emit(Sdk::kSurveyClass, "before");
    // Lets "before" arrive ahead of the stop, so the expected list does not depend on timing.
    sdk_->WaitIdle();
    sdk_->Stop();
    sdk_->Emit(Sdk::kSurveyClass, "after");
    sdk_->WaitIdle();  // returns: nothing waits
    sdk_->Stop();      // twice is harmless
    EXPECT_EQ(proxy->Texts(), std::vector<std::string>{"before"});
}

TEST_F(SimulatedVessaSdkTest, AFailingCallbackDoesNotStopTheSdkThread) {
    const auto proxy = Delegate(Sdk::kSurveyClass);
    // Makes RecordingProxy::Invoke throw on the SDK's thread. An exception that left a thread's
    // function would end the process, so the SDK has to catch it, note its message and go on to
    // the next answer.
    sdk_->Emit(Sdk::kSurveyClass, "throw");
    sdk_->Emit(Sdk::kSurveyClass, "after");
    sdk_->WaitIdle();
    EXPECT_EQ(proxy->Texts(), std::vector<std::string>{"after"});
    EXPECT_EQ(sdk_->CallbackErrors(), std::vector<std::string>{"handler failed"});
}

TEST_F(SimulatedVessaSdkTest, InstallSucceedsOrFailsAsChosen) {
    const auto proxy = Delegate(Sdk::kCoreClass);
    sdk_->SetFailing(Sdk::Operation::Install, true);
    sdk_->SetFailureError(1234, "no network");
    CallAndWait(Sdk::kCoreClass, "install", "");
    EXPECT_EQ(proxy->Last()["callback_function_name"], "OnSdkInstallError");
    // The error is JSON text inside a JSON string, so it is parsed a second time. Sessions and
    // user data arrive in the same way.
    const json error = json::parse(proxy->Last()["error"].get<std::string>());
    EXPECT_EQ(error["errorCode"], 1234);
    EXPECT_EQ(error["extra"], "no network");
    // A failed install must leave the SDK uninstalled, so that the retry below starts from the
    // same state.
    EXPECT_FALSE(Class(Sdk::kCoreClass).CallStatic<bool>("isSdkInstalled"));

    sdk_->SetFailing(Sdk::Operation::Install, false);
    CallAndWait(Sdk::kCoreClass, "install", "");
    EXPECT_EQ(proxy->Last()["callback_function_name"], "OnSdkInstallSuccess");
    EXPECT_TRUE(Class(Sdk::kCoreClass).CallStatic<bool>("isSdkInstalled"));
}

TEST_F(SimulatedVessaSdkTest, LoginBindAndLogoutCarrySessions) {
    const auto proxy = Delegate(Sdk::kAccountClass);
    const JavaClass account = Class(Sdk::kAccountClass);
    EXPECT_FALSE(account.CallStatic<bool>("isUserLoggedIn"));

    // Account type 0 gives an "express" session, the guest, which has a session key but no social
    // token.
    CallAndWait(Sdk::kAccountClass, "login", std::int32_t{0});
    ASSERT_EQ(proxy->Last()["callback_function_name"], "OnLoginSuccess");
    const json guest = json::parse(proxy->Last()["session"].get<std::string>());
    EXPECT_EQ(guest["qpid"], "20000001");
    EXPECT_EQ(guest["account_type"], "express");
    EXPECT_TRUE(guest.contains("session_key"));
    EXPECT_TRUE(guest.contains("expire_on"));
    EXPECT_FALSE(guest.contains("sns_access_token"));
    EXPECT_TRUE(account.CallStatic<bool>("isUserLoggedIn"));

    CallAndWait(Sdk::kAccountClass, "bindOrLogin", std::int32_t{2});
    ASSERT_EQ(proxy->Last()["callback_function_name"], "OnBindOrLoginSuccess");
    // Someone is signed in, so bindOrLogin attaches the Facebook account to that session. The
    // account type changes while the session key stays the same.
    EXPECT_EQ(proxy->Last()["isbind"], true);
    const json bound = json::parse(proxy->Last()["session"].get<std::string>());
    EXPECT_EQ(bound["account_type"], "facebook");
    EXPECT_EQ(bound["session_key"], guest["session_key"]);

    CallAndWait(Sdk::kAccountClass, "getBindSocialInfo");
    ASSERT_EQ(proxy->Last()["callback_function_name"], "OnGetBindInfoSuccess");
    // The social id is "sns-" followed by the qpid of the session.
    EXPECT_EQ(proxy->Last()["social_detail"]["facebook"]["social_id"], "sns-20000001");

    CallAndWait(Sdk::kAccountClass, "logout");
    EXPECT_EQ(proxy->Last()["callback_function_name"], "OnLogout");
    EXPECT_FALSE(sdk_->IsLoggedIn());

    // The same method after a logout has nothing to bind to. It signs in instead and reports
    // isbind as false.
    CallAndWait(Sdk::kAccountClass, "bindOrLogin", std::int32_t{10});
    EXPECT_EQ(proxy->Last()["isbind"], false);

    // Every session key and token handed out is known, so tests can look for it in logs.
    EXPECT_EQ(sdk_->Secrets().size(), 4U);
}

TEST_F(SimulatedVessaSdkTest, ACachedSignInAnswersWithTheCachedSessionOfItsOwnType) {
    const auto proxy = Delegate(Sdk::kAccountClass);
    // Type 11 asks for the cached session instead of naming an account type, so it fails while
    // there is none.
    CallAndWait(Sdk::kAccountClass, "login", std::int32_t{11});
    ASSERT_EQ(proxy->Last()["callback_function_name"], "OnLoginError") << "nothing cached yet";
    EXPECT_EQ(json::parse(proxy->Last()["error"].get<std::string>())["errorCode"], Sdk::kNotLoggedInCode);

    CallAndWait(Sdk::kAccountClass, "login", std::int32_t{0});
    CallAndWait(Sdk::kAccountClass, "bindOrLogin", std::int32_t{2});
    const json bound = json::parse(proxy->Last()["session"].get<std::string>());
    CallAndWait(Sdk::kAccountClass, "login", std::int32_t{11});
    ASSERT_EQ(proxy->Last()["callback_function_name"], "OnLoginSuccess");
    // The whole session must match, account type included: it stays "facebook" and does not turn
    // into something for type 11.
    EXPECT_EQ(json::parse(proxy->Last()["session"].get<std::string>()), bound);
    CallAndWait(Sdk::kAccountClass, "getBindSocialInfo");
    EXPECT_TRUE(proxy->Last()["social_detail"].contains("facebook")) << "the binding stays";
}

// The app's data folder, as a second start of the app finds it.
class SimulatedVessaSdkStorageTest : public SimulatedVessaSdkTest {
protected:
    // Built from the SDK's own file name constant, so the tests look where the SDK writes.
    std::filesystem::path SessionFile() const { return data_.Path() / SimulatedSessionFile::kFileName; }
    // The SDK of the next start of the app on the same data folder.
    std::shared_ptr<Sdk> NextStart() const {
        auto next = std::make_shared<Sdk>();
        // Both names the folder for later saves and loads a session already stored there, so
        // IsLoggedIn is meaningful right after it.
        next->KeepSessionIn(data_.Path());
        return next;
    }

    bingo::testing::TempDir data_;
};

TEST_F(SimulatedVessaSdkStorageTest, TheSessionOutlivesTheProcessUntilLogout) {
    // Comes before the sign-in, since the session is to be written to this folder.
    sdk_->KeepSessionIn(data_.Path());
    EXPECT_FALSE(sdk_->IsLoggedIn());
    const auto proxy = Delegate(Sdk::kAccountClass);
    CallAndWait(Sdk::kAccountClass, "login", std::int32_t{2});
    const json session = json::parse(proxy->Last()["session"].get<std::string>());
    struct stat info {};
    ASSERT_EQ(::stat(SessionFile().c_str(), &info), 0);
    // The mask strips the file type bits and leaves the permissions: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600U) << "it holds the session key";

    // The next start talks to its own SDK, without the bridge of this one.
    const auto next = NextStart();
    EXPECT_TRUE(next->IsLoggedIn());
    EXPECT_TRUE(next->StorageErrors().empty());
    const auto nextProxy = std::make_shared<RecordingProxy>();
    // Calls the SDK object directly by class name, since a second bridge beside the fixture's
    // would throw.
    next->CallStatic(Sdk::kAccountClass, "setDelegate", {nextProxy});
    next->CallStatic(Sdk::kAccountClass, "login", {std::int32_t{11}});
    next->WaitIdle();
    ASSERT_EQ(nextProxy->Last()["callback_function_name"], "OnLoginSuccess");
    EXPECT_EQ(json::parse(nextProxy->Last()["session"].get<std::string>()), session);
    EXPECT_EQ(next->Secrets().size(), 2U) << "the restored key and token are known secrets";

    next->CallStatic(Sdk::kAccountClass, "logout", {});
    next->WaitIdle();
    // Logging out in the second run deletes the file, so the third start finds no session.
    EXPECT_FALSE(std::filesystem::exists(SessionFile()));
    EXPECT_FALSE(NextStart()->IsLoggedIn());
}

TEST_F(SimulatedVessaSdkStorageTest, AStoredFileWithNoSessionOfThisSdkIsDropped) {
    // The fields shared by most cases, spliced in so that a case differs from an acceptable file
    // in one point.
    const std::string valid = R"("session_key": "sk-1", "access_token": "at-1", "expire_on": 5)";
    // The cases are text that is not JSON, an object without fields, type 11 (a request for the
    // cache, not an account), the unsupported type 14, a guest type among the bound ones, a type
    // given as a string, an extra key, and an empty key and token.
    for (const std::string& stored : {
             std::string("not json"),
             std::string("{}"),
             R"({"account_type": 11, )" + valid + R"(, "bound_types": []})",
             R"({"account_type": 14, )" + valid + R"(, "bound_types": []})",
             R"({"account_type": 0, )" + valid + R"(, "bound_types": [0]})",
             R"({"account_type": "0", )" + valid + R"(, "bound_types": []})",
             R"({"account_type": 0, )" + valid + R"(, "bound_types": [], "extra": 1})",
             std::string(R"({"account_type": 0, "session_key": "", "access_token": "", "expire_on": 5, )"
                         R"("bound_types": []})"),
         }) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the next start reads it.
        std::ofstream(SessionFile()) << stored;
        const auto next = NextStart();
        EXPECT_FALSE(next->IsLoggedIn()) << stored;
        // ASSERT, because the next check reads element 0.
        ASSERT_EQ(next->StorageErrors().size(), 1U) << stored;
        EXPECT_NE(next->StorageErrors()[0].find(SessionFile().string()), std::string::npos)
            << next->StorageErrors()[0];
        // Removed, so that the start after this one does not meet the same file again.
        EXPECT_FALSE(std::filesystem::exists(SessionFile())) << stored;
    }
    // The counterpart: the same shared fields with a fitting account type and binding are
    // accepted, so the refusals above come from the altered parts.
    std::ofstream(SessionFile()) << R"({"account_type": 2, )" + valid + R"(, "bound_types": [2]})";
    EXPECT_TRUE(NextStart()->IsLoggedIn());
}

TEST_F(SimulatedVessaSdkStorageTest, ALinkPlantedAtTheSessionFileIsReplacedNotFollowed) {
    const std::filesystem::path victim = data_.Path() / "victim";
    std::ofstream(victim) << "keep me";
    // Planted before the SDK first looks at the folder, so both loading and saving meet the link.
    std::filesystem::create_symlink(victim, SessionFile());
    sdk_->KeepSessionIn(data_.Path());
    EXPECT_FALSE(sdk_->IsLoggedIn());
    Delegate(Sdk::kAccountClass);
    CallAndWait(Sdk::kAccountClass, "login", std::int32_t{0});
    // Saving must put a new file in place of the link. Writing through it would overwrite the
    // victim's text with the session.
    EXPECT_EQ(engine::WholeFile::ReadText(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(SessionFile()));
    EXPECT_TRUE(NextStart()->IsLoggedIn());
}

TEST_F(SimulatedVessaSdkTest, FailuresAnswerErrorTexts) {
    const auto account = Delegate(Sdk::kAccountClass);
    const auto facebook = Delegate(Sdk::kFacebookClass);
    // Nobody is signed in yet, so there is no session whose bindings could be listed.
    CallAndWait(Sdk::kAccountClass, "getBindSocialInfo");
    EXPECT_EQ(account->Last()["callback_function_name"], "OnGetBindInfoError");
    EXPECT_EQ(json::parse(account->Last()["error"].get<std::string>())["errorCode"], Sdk::kNotLoggedInCode);

    CallAndWait(Sdk::kAccountClass, "login", std::int32_t{14});  // Platform has no text: unsupported
    EXPECT_EQ(account->Last()["callback_function_name"], "OnLoginError");
    EXPECT_EQ(json::parse(account->Last()["error"].get<std::string>())["errorCode"],
              Sdk::kUnsupportedAccountTypeCode);

    // Both ways of signing in must fail with their own callback and leave no session behind.
    sdk_->SetAllFailing(true);
    CallAndWait(Sdk::kAccountClass, "login", std::int32_t{2});
    EXPECT_EQ(account->Last()["callback_function_name"], "OnLoginError");
    CallAndWait(Sdk::kAccountClass, "bindOrLogin", std::int32_t{2});
    EXPECT_EQ(account->Last()["callback_function_name"], "OnBindOrLoginError");
    EXPECT_FALSE(sdk_->IsLoggedIn());

    sdk_->SetAllFailing(false);
    CallAndWait(Sdk::kAccountClass, "login", std::int32_t{2});
    CallAndWait(Sdk::kFacebookClass, "getUserData");
    ASSERT_EQ(facebook->Last()["callback_function_name"], "OnGetUserDataSuccess");
    const json user = json::parse(facebook->Last()["message"].get<std::string>());
    // The same number that a fresh SDK gives its first sign-in, so the refused attempts before it
    // left the account unchanged.
    EXPECT_EQ(user["uid"], "sns-20000001");
    EXPECT_TRUE(user.contains("access_token"));
}

TEST_F(SimulatedVessaSdkTest, ProfileAnswersQueries) {
    Sdk::Profile profile;
    profile.campaign = "VO_campaign";
    profile.highQualityUser = true;
    profile.distinctId = "d-1";
    // Replaces the profile as a whole; fields not assigned above keep their defaults.
    sdk_->SetProfile(profile);
    EXPECT_EQ(Class(Sdk::kAdjustClass).CallStatic<std::string>("getCampaign"), "VO_campaign");
    EXPECT_TRUE(Class(Sdk::kAdjustClass).CallStatic<bool>("isHighQualityUserFromAds"));
    EXPECT_EQ(Class(Sdk::kThinkingGameClass).CallStatic<std::string>("getDistinctId"), "d-1");
    // Not set by this test, and answered as text rather than as a number.
    EXPECT_EQ(Class(Sdk::kUtilsClass).CallStatic<std::string>("getAvailableMemory"), "2048");
}

TEST(SimulatedVessaSdkOperationTest, NamesReadBack) {
    for (const auto operation : Sdk::kOperations) {
        // Goes through kOperations, so an operation listed there is covered without a change here.
        EXPECT_EQ(Sdk::ParseOperation(Sdk::OperationName(operation)), operation);
    }
    // Names must match exactly: the enumerator's own spelling is not one, and unknown text gives
    // no value rather than a default operation.
    EXPECT_FALSE(Sdk::ParseOperation("Install").has_value());
}

}  // namespace
}  // namespace android

/*
 * Runs the core SDK facade: it installs the SDK, routes its answers to the delegate and owns the
 * queue that brings work to the main thread. SetDelegate must come before Install, which refuses
 * to run without a delegate. Work from other threads enters through MainThreadEnqueue and is run
 * by ExcuitMainThreadCallback on the main thread. The queue, delegate, flags and cached version
 * live in one process-wide state, apart from the facade instance, which holds the Java wrapper and
 * a scene object.
 */
#include "sdk/TQSdk.h"

#include <atomic>
#include <deque>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonReadError.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Mutex.h"
#include "sdk/TQCallback.h"
#include "sdk/TQCallbackProxy.h"
#include "sdk/TQJson.h"
#include "sdk/TQSdkMono.h"
#include "sdk/TQSdkUtils.h"
#include "sdk/TQSettings.h"

namespace tessaro {

namespace {

using Routes = TQCallback::Routes<TQSdk::IDelegate>;

// `permissions` is a JSON object stored as text, so it is parsed a second time. Values become text
// whatever their type: {"a":true,"b":null} gives "true" for a and "" for b.
std::map<std::string, std::string> ReadPermissions(const TQCallback& callback) {
    std::map<std::string, std::string> permissions;
    std::string error;
    const auto document = TQJson::Parse(callback.GetText("permissions"), &error);
    // Throwing here, while the argument is still being built, keeps the delegate from being called
    // with an empty map that would look like a real answer.
    if (!document || !document->is_object())
        throw engine::JsonReadError("'permissions' is not a JSON object");
    for (const auto& [key, value] : document->items()) permissions.emplace(key, TQJson::ToText(value));
    return permissions;
}

// Maps the SDK's callback names to delegate calls. The proxy keeps a reference to the table, hence
// the static storage.
const Routes& CoreRoutes() {
    using D = TQSdk::IDelegate;
    using C = TQCallback;
    // Shared by the two status entries, which capture it by value because the table outlives this
    // call.
    const auto notificationStatus = [](const C& c) {
        return static_cast<TQNotificationAuthorizationStatus>(c.GetInt("status"));
    };
    static const Routes routes{
        {"OnSdkInstallSuccess", [](D& d, const C&) { d.OnSdkInstallSuccess(""); }},
        {"OnSdkInstallError", [](D& d, const C& c) { d.OnSdkInstallError(c.GetError()); }},
        {"OnSdkReceiveNotificationMessage",
         [](D& d, const C& c) {
             d.OnReceiveNotificationMessage(c.GetText("channel"), static_cast<int>(c.GetInt("appState")),
                                            c.GetText("message"));
         }},
        {"OnPushNotificationClickBack",
         [](D& d, const C& c) { d.OnPushNotificationClickBack(c.GetText("pushMessage")); }},
        {"OnNotificationAuthorizationStatus",
         [notificationStatus](D& d, const C& c) {
             d.OnNotificationAuthorizationStatus(notificationStatus(c));
         }},
        {"OnGetNotificationAuthorizationStatus",
         [notificationStatus](D& d, const C& c) {
             d.OnGetNotificationAuthorizationStatus(notificationStatus(c));
         }},
        {"OnSdkPushRegisterReadyMessage",
         [](D& d, const C& c) {
             d.OnSdkPushRegisterReadyMessage(c.GetBool("isRegister"), c.GetText("pushToken"));
         }},
        {"OnReceiveMarketingMessage", [](D& d, const C& c) { d.OnReceiveMarketingMessage(c.Text()); }},
        {"OnRequestPermissionResult",
         [](D& d, const C& c) { d.OnRequestPermissionResult(ReadPermissions(c)); }},
        {"OnQueryDeviceLevelSuccess",
         [](D& d, const C& c) { d.OnQueryDeviceLevelSuccess(c.GetText("query_result")); }},
        {"OnQueryDeviceLevelFail", [](D& d, const C&) { d.OnQueryDeviceLevelFail(); }},
        {"clipPhotoPathSuccess", [](D& d, const C& c) { d.clipPhotoPathSuccess(c.GetText("path")); }},
        {"clipPhotoPathFailed", [](D& d, const C& c) { d.clipPhotoPathFailed(c.GetError()); }},
        // "compressedPictureResult", "showPictureCallback" and "openGalleryCallback" belong to a picture
        // delegate that this app never registers.
    };
    return routes;
}

}  // namespace

// State that outlasts the facade instance. Using it does not create a TQSdk, which would need a
// running engine.
struct TQSdk::Shared {
    engine::Mutex queueMutex;
    std::deque<std::function<void()>> actionTaskQueue BINGO_GUARDED_BY(queueMutex);
    // Atomic, so the pointer and the flags can be read from any thread without taking a lock.
    std::atomic<IDelegate*> delegate{nullptr};
    std::atomic<bool> isCrashlyticsUseful{false};
    std::atomic<bool> debugable{false};
    engine::Mutex versionMutex;
    std::string innerSdkVersion BINGO_GUARDED_BY(versionMutex);
};

TQSdk::Shared& TQSdk::State() {
    // Built on first use; the language makes that initialization thread-safe.
    static Shared shared;
    return shared;
}

// Checks in two steps, first the player class and then its activity field, so the log tells which
// is absent. The activity itself is not kept.
bool TQSdk::LookUpCurrentActivity() {
    const auto player = android::JavaBridge::Find(android::JavaBridge::kPlayerClass);
    if (!player) {
        TQSdkUtils::LogError(" Unable to find " + std::string(android::JavaBridge::kPlayerClass));
        return false;
    }
    if (!player->GetStatic(android::JavaBridge::kCurrentActivityField)) {
        TQSdkUtils::LogError(" Unable to find currentActivity");
        return false;
    }
    return true;
}

TQSdk::TQSdk() : wrapper_(kJavaClass, " Unable to find com.tessaro.sdk.vessa3d.TQSdkWrapper") {
    // Needs a current engine, so the first use of the instance must come after the engine has
    // started.
    engine::GameObject& object = engine::Engine::Current().CreateObject(std::string(kObjectName));
    // The object has to survive scene changes because the facade instance does.
    object.KeepAcrossLoads();
    TQSdkMB = &object.AddComponent<TQSdkMono>();
}

TQSdk::~TQSdk() {
    // The engine may have removed the component already; the handle then gives null and there is
    // nothing left to destroy.
    if (TQSdkMono* mono = TQSdkMB.Get()) mono->GetEngine().Destroy(mono->GetGameObject());
}

TQSdk& TQSdk::SetDelegate(IDelegate* delegate) {
    TQSdkUtils::LogDebug("TQSdk SetDelegate: a delegate arrives");
    if (delegate == nullptr) {
        TQSdkUtils::LogError("`sdkDelegate` must not be null.");
        return *this;
    }
    // Stored before Java is called, so the delegate checks in Install and IsSdkInstalled already
    // pass when the first answer can arrive.
    State().delegate = delegate;
    // The SDK's own account-id listeners hear {"tqid_acion": "tqid_install"} here; none is ours.
    wrapper_.Call("setDelegate", TQCallbackProxy::Routing("TQSdk", delegate, CoreRoutes()));
    SetUpCrashReporting();
    return *this;
}

void TQSdk::SetUpCrashReporting() {
    Shared& state = State();
    if (TQSettings::Get().AnyAndroidFirebaseEnabled()) {
        TQSdkUtils::LogDebug(" resolve all Firebase dependencies:  Initialize Firebase");
        // The Firebase client library's dependency check would set `isCrashlyticsUseful` here once its
        // dependencies are available; this platform has no such library, so it stays false.
        return;
    }
    state.isCrashlyticsUseful = false;
    TQSdkUtils::LogDebug("Start android isCrashlyticsUseful:  False");
}

void TQSdk::Install() {
    if (State().delegate.load() == nullptr) {
        TQSdkUtils::LogError(" Delegate not set, please call TQSdk.SetDelegate() first.");
        return;
    }
    // Read at each install, so a change to the settings counts if it is made before this call.
    Environment = TQSettings::Environment();
    TQSdkUtils::LogDebug(std::string("Environment: ") + (Environment ? "True" : "False"));
    wrapper_.Call("install", "");
}

bool TQSdk::IsSdkInstalled() {
    // Without a delegate Install does nothing, so the answer is false and Java is not asked.
    if (State().delegate.load() == nullptr) return false;
    return wrapper_.Call<bool>("isSdkInstalled");
}

void TQSdk::TraceData(const std::string& eventName, const std::string& json, std::int32_t channel) {
    if (eventName.empty()) {
        TQSdkUtils::LogError("TraceData eventName is null");
        return;
    }
    wrapper_.Call("traceData", eventName, json, channel);
}

std::string TQSdk::GetSdkVersion() {
    Shared& state = State();
    engine::MutexLock lock(state.versionMutex);
    // An empty string means not read yet, so a failed read is tried again on the next call. The
    // lock is held during the read to keep two threads from loading the resource at once.
    if (state.innerSdkVersion.empty()) state.innerSdkVersion = ReadSdkVersion();
    return state.innerSdkVersion;
}

std::string TQSdk::ReadSdkVersion() {
    // TryCurrent allows for no engine at all; the version is then empty for now and can be read
    // later.
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) return {};
    try {
        const auto text = engine->GetResources().LoadText(kVersionResource);
        if (!text) return {};
        const auto document = TQJson::Parse(*text);
        if (!document || !document->is_object()) return {};
        const auto version = document->find("sdk_version");
        // Only a string counts: {"sdk_version":"1.2"} gives 1.2, while a number gives an empty
        // version.
        return version != document->end() && version->is_string() ? version->get<std::string>()
                                                                  : std::string();
    } catch (const std::exception& error) {
        TQSdkUtils::LogError(std::string("GetSdkVersion: ") + error.what());
        return {};
    }
}

// Only queues the action, so the caller does not wait for it to run. An empty function is refused
// here.
void TQSdk::MainThreadEnqueue(std::function<void()> action) {
    if (!action) {
        TQSdkUtils::LogError("synMainThread enqueue action is null");
        return;
    }
    Shared& state = State();
    engine::MutexLock lock(state.queueMutex);
    state.actionTaskQueue.push_back(std::move(action));
}

void TQSdk::ExcuitMainThreadCallback() {
    // The one door through which the SDK's answers reach the facades and their receivers.
    BINGO_MAIN_THREAD_ONLY("TQSdk");
    Shared& state = State();
    // Runs until the queue is empty, so an action queued by another action still runs in this
    // drain. One that always queues a successor would keep the loop from ending.
    while (true) {
        std::function<void()> action;
        std::size_t count = 0;
        {
            // The lock covers only the removal. It is released before the action runs, so an
            // action can call MainThreadEnqueue and other threads are not held up.
            engine::MutexLock lock(state.queueMutex);
            if (state.actionTaskQueue.empty()) return;
            // Taken before the removal, so it includes the current action: three waiting actions
            // log 3, 2 and 1.
            count = state.actionTaskQueue.size();
            action = std::move(state.actionTaskQueue.front());
            state.actionTaskQueue.pop_front();
        }
        TQSdkUtils::LogDebug("synMainThread actionTaskQueue.Count:" + std::to_string(count));
        TQSdkUtils::LogDebug("synMainThread get action");
        if (!action) {
            TQSdkUtils::LogError("synMainThread dequeue action is null");
            continue;
        }
        try {
            // A failing action is logged and dropped, so the ones behind it still run and nothing
            // escapes into the caller.
            action();
        } catch (const std::exception& error) {
            TQSdkUtils::LogError(std::string("synMainThread action failed: ") + error.what());
        } catch (...) {
            TQSdkUtils::LogError("synMainThread action failed");
        }
    }
}

void TQSdk::SetDebugable(bool debugable) { State().debugable = debugable; }
bool TQSdk::IsDebugable() { return State().debugable.load(); }
bool TQSdk::IsCrashlyticsUseful() { return State().isCrashlyticsUseful.load(); }
TQSdk::IDelegate* TQSdk::Delegate() { return State().delegate.load(); }

void TQSdk::ResetStateForTesting() {
    // Drops the instance only; the shared state outlives it and is cleared by the steps below.
    ResetForTesting();
    Shared& state = State();
    {
        // The inner block releases the queue lock before the version lock is taken, so this method
        // never holds both.
        engine::MutexLock lock(state.queueMutex);
        state.actionTaskQueue.clear();
    }
    state.delegate = nullptr;
    state.isCrashlyticsUseful = false;
    state.debugable = false;
    engine::MutexLock lock(state.versionMutex);
    state.innerSdkVersion.clear();
}

}  // namespace tessaro

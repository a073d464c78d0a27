#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Object.h"
#include "sdk/TQAndroidWrapper.h"
#include "sdk/TQError.h"
#include "sdk/TQFacade.h"
#include "sdk/TQTypes.h"

namespace tessaro {

class TQSdkMono;

// The core facade of the maker's SDK: the delegate of the SDK's own answers, its install, the generic
// analytics call, and the main-thread queue through which every facade's answers reach their
// delegates. Creating it creates the scene object "TQSDKGO", kept across scene loads, whose component
// drains the queue once per frame.
class TQSdk : public TQFacade<TQSdk> {
public:
    static constexpr std::string_view kJavaClass = "com.tessaro.sdk.vessa3d.core.TQSdkWrapper";
    static constexpr std::string_view kObjectName = "TQSDKGO";
    static constexpr std::string_view kVersionResource = "ZVSDK_VERSION";

    // The receiver of the SDK's own answers, methods in slot order.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void OnSdkInstallSuccess(const std::string& config) = 0;
        virtual void OnSdkInstallError(const TQError& error) = 0;
        virtual void OnReceiveNotificationMessage(const std::string& channel, int isAppInForeground,
                                                  const std::string& message) = 0;
        virtual void OnPushNotificationClickBack(const std::string& message) = 0;
        virtual void OnNotificationAuthorizationStatus(TQNotificationAuthorizationStatus status) = 0;
        virtual void OnGetNotificationAuthorizationStatus(TQNotificationAuthorizationStatus status) = 0;
        virtual void OnRequestIDFATrackingAuthorization(TQIDFAAuthorizationStatus status) = 0;
        virtual void OnSdkPushRegisterReadyMessage(bool isRegister, const std::string& pushToken) = 0;
        virtual void OnReceiveMarketingMessage(const std::string& message) = 0;
        virtual void OnRequestPermissionResult(const std::map<std::string, std::string>& permissions) = 0;
        virtual void OnQueryDeviceLevelSuccess(const std::string& message) = 0;
        virtual void OnQueryDeviceLevelFail() = 0;
        virtual void clipPhotoPathSuccess(const std::string& path) = 0;
        virtual void clipPhotoPathFailed(const TQError& error) = 0;
    };

    TQSdk();
    ~TQSdk();

    // Registers the delegate (once a process; it is never cleared) and hands the SDK its callback.
    // Returns the facade, so that `Install` can follow.
    TQSdk& SetDelegate(IDelegate* delegate);
    // Installs the SDK; it answers with "OnSdkInstallSuccess" or "OnSdkInstallError".
    void Install();
    // False, without asking the SDK, while no delegate has been registered in this process.
    bool IsSdkInstalled();
    void TraceData(const std::string& eventName, const std::string& json, std::int32_t channel);
    // The native SDK's version, from the built-in resource "ZVSDK_VERSION" ({"sdk_version": ...});
    // empty when the resource is missing or has none.
    static std::string GetSdkVersion();

    // The queue of actions for the main thread; callable from any thread.
    static void MainThreadEnqueue(std::function<void()> action);
    // Runs every queued action, those queued meanwhile included; each action's error is logged and the
    // next runs. Called once per frame by the drain component.
    static void ExcuitMainThreadCallback();

    bool Environment = false;
    // Keeps the facade layer's log lines in production builds.
    void SetDebugable(bool debugable);
    bool Debugable() const { return IsDebugable(); }
    // Whether the core facade exists and is debuggable, without creating it. Safe from any thread.
    static bool IsDebugable();
    static bool IsCrashlyticsUseful();
    static IDelegate* Delegate();

    // Drops the delegate, the queue, the cached version and the instance.
    static void ResetStateForTesting();

private:
    struct Shared;
    static Shared& State();
    static std::string ReadSdkVersion();
    static bool LookUpCurrentActivity();
    void SetUpCrashReporting();

    engine::Weak<TQSdkMono> TQSdkMB;
    bool hasActivity_ = LookUpCurrentActivity();
    TQAndroidWrapper wrapper_;
};

}  // namespace tessaro

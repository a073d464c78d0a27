#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "updater/AppInfoManifest.h"
#include "updater/AppUpdaterBool.h"
#include "updater/AppUpdaterCallBacks.h"
#include "updater/AppUpdaterConfig.h"
#include "updater/AppUpdaterHintName.h"
#include "updater/AppUpdaterProgressData.h"
#include "updater/VantorConfig.h"

namespace bingo {

class AppUpdaterService;
class IAppUpdaterRequester;
class IStorageInfoProvider;

// The host's door to the updater: `Init` creates the updater's scene object from the built-in
// template "AppUpdater"; the setters hand it the host's requester, storage provider and callbacks;
// the getters read what the run settled. The calls that need `Init` throw a `NotInitializedError`
// (a `pkg::NullReferenceError`) before it. Main thread only.
class AppUpdaterManager {
public:
    static constexpr std::string_view kTemplateName = "AppUpdater";

    // The settings "appupdater", read on first use and kept.
    static const ::bingo::AppUpdaterConfig& AppUpdaterConfig();

    static void Init();
    static void CreateService();

    static void AppUpdaterSetAppUpdaterRequester(std::shared_ptr<IAppUpdaterRequester> requester);
    static void AppUpdaterSetErrorCallback(AppUpdaterErrorCallback callback);
    static void AppUpdaterSetServerMaintenanceCallback(AppUpdaterServerMaintenanceCallback callback);
    static void AppUpdaterSetForceUpdateCallback(AppUpdaterForceUpdateCallback callback);
    static void AppUpdaterSetOnTargetVersionObtainCallback(AppUpdaterOnTargetVersionObtainCallback callback);
    static void AppUpdaterSetPerformCompletedCallback(AppUpdaterPerformCompletedCallback callback);
    static void AppUpdaterSetStorageInfoProvider(std::shared_ptr<IStorageInfoProvider> provider);
    static const AppUpdaterProgressData& AppUpdaterGetAppUpdaterProgressData();
    static void AppUpdaterStartUpdateAgain();
    // Without a document in force a std::logic_error "Get server config data failure !".
    static const VantorConfig::Server* AppUpdaterGetServerData();
    static AppInfoManifest* AppUpdaterGetAppInfoManifest();
    static std::shared_ptr<const VantorConfig> AppUpdaterGetVTConfig();
    static std::string AppUpdaterGetChannel();
    static std::string AppUpdaterGetServerUrl();

    static bool AppUpdaterIsSucceed();
    // Opens the store page of the document in force, or its package URL. Only https and market URLs
    // are opened: the document comes from outside.
    static void OpenAppStore();
    static void AppUpdaterHint(AppUpdaterHintName hintName, AppUpdaterBool hitVal);
    // Removes the updater; a later `Init` starts a clean one.
    static void AppUpdaterDisposeAppUpdaterService();

    static AppUpdaterService* Service();
    static bool IsOpenableStoreUrl(std::string_view url);
    static void ResetForTesting();

private:
    static void CheckIsInitialize(std::string_view methodName);
    static AppUpdaterService& RequireService(std::string_view methodName);

    static inline bool initialized_ = false;
    static inline engine::Weak<AppUpdaterService> service_;
    static inline std::optional<::bingo::AppUpdaterConfig> appUpdaterConfig_;
};

}  // namespace bingo

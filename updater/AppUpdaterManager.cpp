/*
 * Turns the host's static calls into calls on one scene component, which is held only by a weak
 * reference because the scene owns it. `Init` builds that component from the template; the setters
 * and the restart then reach it through `RequireService`. The getters for documents, channel and
 * server URL check for the component too, but read their values from `AppVersionManager`. Asking
 * for success, opening the store, setting a hint and disposing also work without a component.
 */
#include "updater/AppUpdaterManager.h"

#include <stdexcept>

#include "core/InvariantText.h"
#include "core/NotInitializedError.h"
#include "core/io/FileNotFoundError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/Template.h"
#include "updater/AppUpdaterComponentTypes.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppUpdaterHints.h"
#include "updater/AppUpdaterService.h"
#include "updater/AppVersionManager.h"

namespace bingo {

const ::bingo::AppUpdaterConfig& AppUpdaterManager::AppUpdaterConfig() {
    // If loading throws, the optional stays empty and the next call tries again. The type needs
    // its leading `::bingo::` because this method has the same name.
    if (!appUpdaterConfig_) appUpdaterConfig_ = ::bingo::AppUpdaterConfig::LoadBuiltin();
    return *appUpdaterConfig_;
}

void AppUpdaterManager::Init() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterManager");
    // Repeated calls do nothing while the component lives. When its object was destroyed elsewhere
    // the weak reference yields null, and a new one is built although the flag is still true.
    if (initialized_ && service_.Get() != nullptr) return;
    CreateService();
    // Set only after creation succeeded, so a throwing first `Init` leaves the manager
    // uninitialized and can be repeated.
    initialized_ = true;
}

// Does not look for an earlier component and does not set `initialized_`; both are the work of
// `Init`. After a direct call on a fresh manager, the methods that need `Init` still throw.
void AppUpdaterManager::CreateService() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterManager");
    engine::Engine& engine = engine::Engine::Current();
    std::shared_ptr<const engine::ui::Template> prefab;
    try {
        prefab =
            engine::ui::Template::Load(engine.GetResources(), kTemplateName, AppUpdaterComponentTypes::Get());
    } catch (const engine::ui::TemplateError&) {
        // A template that cannot be loaded reaches the host as a missing file carrying the
        // template's name. Errors of other types pass through unchanged.
        throw tessaro::core::io::FileNotFoundError(std::string(kTemplateName));
    }
    engine::GameObject& object = prefab->Instantiate(nullptr);
    object.SetName(std::string(kTemplateName));
    AppUpdaterService* service = object.GetComponent<AppUpdaterService>();
    if (service == nullptr) {
        // The object is already in the scene at this point, so it is removed before the throw;
        // otherwise each failed attempt would leave one behind.
        engine.DestroyImmediate(object);
        throw std::logic_error("The template AppUpdater carries no AppUpdaterService");
    }
    service_ = service;
}

void AppUpdaterManager::CheckIsInitialize(std::string_view methodName) {
    // The flag alone is not enough: it stays true when the scene object is destroyed without
    // `AppUpdaterDisposeAppUpdaterService`, and `RequireService` would then dereference null.
    if (initialized_ && service_.Get() != nullptr) return;
    throw NotInitializedError("AppUpdaterManager", methodName);
}

AppUpdaterService& AppUpdaterManager::RequireService(std::string_view methodName) {
    CheckIsInitialize(methodName);
    return *service_.Get();
}

AppUpdaterService* AppUpdaterManager::Service() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterManager");
    return service_.Get();
}

void AppUpdaterManager::AppUpdaterSetAppUpdaterRequester(std::shared_ptr<IAppUpdaterRequester> requester) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterManager");
    RequireService("AppUpdaterSetAppUpdaterRequester").SetAppUpdaterRequester(std::move(requester));
}
void AppUpdaterManager::AppUpdaterSetErrorCallback(AppUpdaterErrorCallback callback) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterManager");
    RequireService("AppUpdaterSetErrorCallback").SetErrorCallback(std::move(callback));
}
void AppUpdaterManager::AppUpdaterSetServerMaintenanceCallback(AppUpdaterServerMaintenanceCallback callback) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterManager");
    RequireService("AppUpdaterSetServerMaintenanceCallback")
        .SetServerMaintenanceCallback(std::move(callback));
}
void AppUpdaterManager::AppUpdaterSetForceUpdateCallback(AppUpdaterForceUpdateCallback callback) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterManager");
    RequireService("AppUpdaterSetForceUpdateCallback").SetForceUpdateCallback(std::move(callback));
}
void AppUpdaterManager::AppUpdaterSetOnTargetVersionObtainCallback(
    AppUpdaterOnTargetVersionObtainCallback callback) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterManager");
    RequireService("AppUpdaterSetOnTargetVersionObtainCallback")
        .SetOnTargetVersionObtainCallback(std::move(callback));
}
void AppUpdaterManager::AppUpdaterSetPerformCompletedCallback(AppUpdaterPerformCompletedCallback callback) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterManager");
    RequireService("AppUpdaterSetPerformCompletedCallback").SetPerformCompletedCallback(std::move(callback));
}
void AppUpdaterManager::AppUpdaterSetStorageInfoProvider(std::shared_ptr<IStorageInfoProvider> provider) {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterManager");
    // The error for a call before `Init` carries this shorter name, not the C++ method's; several
    // getters below do the same.
    RequireService("SetStorageInfoProvider").SetStorageInfoProvider(std::move(provider));
}
const AppUpdaterProgressData& AppUpdaterManager::AppUpdaterGetAppUpdaterProgressData() {
    RequireService("GetAppUpdaterProgressData");
    // The reference points into the context's own record, so a host that keeps it sees later
    // progress and also the reset by `Clear`. Copy it to keep a snapshot.
    return AppUpdaterContext::Current().ProgressData;
}
void AppUpdaterManager::AppUpdaterStartUpdateAgain() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterManager");
    RequireService("AppUpdaterStartUpdateAgain").StartUpdateAgain();
}

const VantorConfig::Server* AppUpdaterManager::AppUpdaterGetServerData() {
    CheckIsInitialize("GetServerData");
    const auto& document = AppVersionManager::VTConfig();
    // `Init` alone is not enough here, since a document must also be in force.
    if (!document) throw std::logic_error("Get server config data failure !");
    return document->GetCurrentServerData();
}
AppInfoManifest* AppUpdaterManager::AppUpdaterGetAppInfoManifest() {
    CheckIsInitialize("GetAppInfoManifest");
    return AppVersionManager::AppInfo();
}
std::shared_ptr<const VantorConfig> AppUpdaterManager::AppUpdaterGetVTConfig() {
    CheckIsInitialize("GetVTConfig");
    // Null while no document is in force, where `AppUpdaterGetServerData` throws instead. The
    // shared pointer keeps the document alive for as long as the host holds it.
    return AppVersionManager::VTConfig();
}
std::string AppUpdaterManager::AppUpdaterGetChannel() {
    CheckIsInitialize("AppUpdaterGetChannel");
    return AppVersionManager::Channel();
}
std::string AppUpdaterManager::AppUpdaterGetServerUrl() {
    CheckIsInitialize("GetServerUrl");
    return AppVersionManager::ServerUrl();
}

bool AppUpdaterManager::AppUpdaterIsSucceed() {
    // Answers false before `Init` and after disposal instead of throwing, so the host can poll it
    // at any time.
    const AppUpdaterService* service = service_.Get();
    return service != nullptr && service->IsSucceed();
}

bool AppUpdaterManager::IsOpenableStoreUrl(std::string_view url) {
    const auto starts = [&](std::string_view scheme) {
        return url.size() > scheme.size() &&
               InvariantText::EqualsIgnoreCase(url.substr(0, scheme.size()), scheme);
    };
    return starts("https://") || starts("market://");
}

void AppUpdaterManager::OpenAppStore() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterManager");
    const auto& document = AppVersionManager::VTConfig();
    if (!document) return;
    const VantorConfig::UpdateDataInfo& update = document->UpdateData;
    const std::string store = update.AppStoreUrl.value_or("");
    const std::string url = !store.empty() ? store : update.PackageUrl.value_or("");
    if (url.empty()) return;
    if (!IsOpenableStoreUrl(url)) {
        AppUpdaterContext::Current().AppendInfo("Store URL refused, only https and market URLs open : " +
                                                url);
        return;
    }
    engine::Engine::Current().GetApplication().OpenURL(url);
}

void AppUpdaterManager::AppUpdaterHint(AppUpdaterHintName hintName, AppUpdaterBool hitVal) {
    // Hints live in their own process-wide set, so they can be set before `Init` and are not reset
    // by disposal.
    AppUpdaterHints::Instance().SetHintValue(hintName, hitVal);
}

void AppUpdaterManager::AppUpdaterDisposeAppUpdaterService() {
    BINGO_MAIN_THREAD_ONLY("AppUpdaterManager");
    if (AppUpdaterService* service = service_.Get()) {
        // At once: the owner goes with the object and takes the context's downloaders with it.
        engine::Engine::Current().DestroyImmediate(service->GetGameObject());
    }
    service_ = nullptr;
    initialized_ = false;
    // Clearing comes after the owner is gone, so no downloader is left to clear. It runs even when
    // there was no component. The reference and flag are reset before it, so they are right even
    // if making the context throws.
    AppUpdaterContext::Current().Clear();
}

// Resets only this class's own fields. A living scene object is not destroyed but merely
// forgotten, and the settings are read again on next use.
void AppUpdaterManager::ResetForTesting() {
    initialized_ = false;
    service_ = nullptr;
    appUpdaterConfig_.reset();
}

}  // namespace bingo

#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "updater/AppUpdaterCallBacks.h"
#include "updater/AppUpdaterFsmOwner.h"

namespace bingo {

class AppUpdaterContext;
class IAppUpdaterRequester;
class IStorageInfoProvider;

// The updater's scene component (on the object of the built-in template "AppUpdater", kept across
// scene loads): owns the state-machine owner, steps it every frame and passes focus and quit notices
// to it. The machine starts when the component is created.
class AppUpdaterService final : public engine::Component {
public:
    AppUpdaterContext* Context() const { return context_; }
    AppUpdaterFsmOwner& Owner() { return *owner_; }

    void SetAppUpdaterRequester(std::shared_ptr<IAppUpdaterRequester> requester);
    void SetErrorCallback(AppUpdaterErrorCallback callback);
    void SetServerMaintenanceCallback(AppUpdaterServerMaintenanceCallback callback);
    void SetForceUpdateCallback(AppUpdaterForceUpdateCallback callback);
    void SetOnTargetVersionObtainCallback(AppUpdaterOnTargetVersionObtainCallback callback);
    void SetPerformCompletedCallback(AppUpdaterPerformCompletedCallback callback);
    void SetStorageInfoProvider(std::shared_ptr<IStorageInfoProvider> provider);
    void StartUpdateAgain();
    bool IsSucceed() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFocus(bool focused) override;
    void OnQuit() override;

private:
    void InitializeComponent();
    void GetAppUpdaterContext();
    void AddListeners();
    void InitOthers();

    std::unique_ptr<AppUpdaterFsmOwner> owner_;
    std::shared_ptr<IStorageInfoProvider> storageInfoProvider_;
    AppUpdaterContext* context_ = nullptr;
};

}  // namespace bingo

#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "assets/bundle/ABMgrHandle.h"
#include "platform/engine/Component.h"

namespace tessaro::assetbundlemanager::runtime {

// The game module's entry to the older bundle manager. `Initialize` creates the manager on its own
// object "AssetBundleManager" (kept across scene loads); from its completion on the other operations
// forward to `ABMgrHandle`, and before it they throw a `NotInitializedError` (a
// `pkg::NullReferenceError`). A second `Initialize` while the first is pending joins it; after
// success it does nothing. Static; the type is also an empty component, which marks the manager's
// object. Main thread only.
class AssetBundleManager : public engine::Component {
public:
    using OnCompleted = bingo::ABMgrHandle::OnCompleted;
    using OnInitError = bingo::ABMgrHandle::OnInitError;
    using ObjectCallBack = bingo::ABRequest::ObjectCallBack;
    using ABObjectCallBack = bingo::ABMgrHandle::ABObjectCallBack;
    using Vector3 = engine::ui::Vector3;

    static bool IsInitialize() { return initialized_; }
    static void Initialize(OnCompleted onInitCompleted, OnInitError onInitError);
    static void SetSceneFolderName(std::string_view name);

    static std::shared_ptr<void> Load(std::string_view path);
    static std::shared_ptr<void> Load(std::string_view path, const pkg::AssetType& type);
    template <pkg::LoadableAsset T>
    static std::shared_ptr<T> Load(std::string_view path) {
        Guard("Load<T>");
        return bingo::ABMgrHandle::Load<T>(path);
    }
    static void LoadAsync(std::string_view path, ObjectCallBack callback);
    static void LoadAsync(std::string_view path, const pkg::AssetType& type, ObjectCallBack callBack);
    template <pkg::LoadableAsset T>
    static void LoadAsync(std::string_view path, const ObjectCallBack& callBack) {
        Guard("LoadAsync<T>(string path, ObjectCallBack callBack)");
        bingo::ABMgrHandle::LoadAsync(path, &pkg::AssetType::Of<T>(), callBack);
    }
    static void LoadBundleOnly(std::string_view path);
    static void LoadBundleOnlyAsync(std::string_view path,
                                    bingo::ABMgrHandle::BundleLoadCompletedCallBack callback);
    static void ReleaseBundle(std::string_view path);
    template <pkg::LoadableAsset T>
    static std::shared_ptr<T> LoadFromResourceFolder(std::string_view path) {
        Guard("LoadFromResourceFolder<T>(string path)");
        return bingo::ABMgrHandle::LoadFromResource<T>(path);
    }
    static void LoadAndInit(std::string_view path, const ABObjectCallBack& callback, Vector3 pos, Vector3 rot,
                            bool useDefaultPos);
    static void LoadAndInitAsync(std::string_view path, const ABObjectCallBack& callback, Vector3 pos,
                                 Vector3 rot, bool useDefaultPos);
    static void LoadAndInit(std::string_view path, const ABObjectCallBack& callback, bool useDefaultPos);
    static void LoadAndInitAsync(std::string_view path, const ABObjectCallBack& callback, bool useDefaultPos);
    static engine::GameObject* LoadAndInit(std::string_view path, Vector3 pos, Vector3 rot,
                                           bool useDefaultPos);
    static void Release(std::string_view path);
    static void Release(engine::GameObject& obj);
    static void LoadScene(std::string_view sceneName, bingo::LoadSceneMode mode);
    static void UnLoadScene(std::string_view sceneName);
    static std::shared_ptr<bingo::SceneOperation> LoadSceneAsync(std::string_view sceneName,
                                                                 bingo::LoadSceneMode mode);
    static std::shared_ptr<bingo::SceneOperation> UnLoadSceneAsync(std::string_view sceneName);

    // Forgets the initialisation and the manager (see `ABMgrHandle::ResetForTesting`).
    static void ResetForTesting();

private:
    static void Guard(std::string_view operation);

    static inline bool initialized_ = false;
};

}  // namespace tessaro::assetbundlemanager::runtime

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/bundle/ABConfigHandle.h"
#include "assets/bundle/ABRequest.h"
#include "assets/bundle/ResManifest.h"
#include "assets/bundle/SceneOperation.h"
#include "core/HttpRequest.h"
#include "core/framework/ResourceLoadInitError.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/packages/AssetType.h"
#include "platform/ui/Vector3.h"

namespace bingo {

// The bundle manager's component (one live instance) and its static operations. Start-up: `Init`,
// then on later frames the bundle table "file_list.x" is read (the writable copy, else the shipped
// one), built, and the completion callbacks run once. A table that cannot be read reports
// `LoadResManifestFailure` to the error callbacks and waits for `LoadAbConfig` to try again.
//
// Loads resolve a path to the bundle named by it or by its longest prefix before a "/"; the asset
// is the part after the last "/". Every load of a path takes a use of its request, its bundle and
// the bundle's direct dependencies, every release gives one back; a bundle is unloaded at 0. The
// static operations answer none or false while there is no table. Main thread only.
class ABMgrHandle : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ABMgrHandle";
    static constexpr std::string_view kDefaultSceneFolder = "abscene";

    enum class InitialState : std::int32_t {
        UnKnow = 0,
        StartInit = 1,
        LoadingResManifest = 2,
        BeforeInitialized = 3,
        Initialized = 4,
    };
    using OnCompleted = std::function<void()>;
    using OnInitError = std::function<void(tessaro::assetbundlemanager::runtime::ResourceLoadInitError)>;
    using ABObjectCallBack = ABRequest::ABObjectCallBack;
    using BundleLoadCompletedCallBack = std::function<void(bool success)>;

    static ABMgrHandle* Instance() { return instance_.Get(); }
    static const std::string& sceneFolderName() { return sceneFolderName_; }
    static void SetSceneFolderName(std::string name) { sceneFolderName_ = std::move(name); }
    static ABConfigHandle* ABConfigOperate() { return config_.get(); }
    InitialState InitState() const { return initState_; }

    // Keeps the callbacks (a second call adds its own; each runs once) and starts the start-up.
    void Init(OnCompleted onInitCompleted, OnInitError onInitError);
    // Reads the table again (after a failure).
    void LoadAbConfig();
    // Replaces the run-time table by one built from `conf`.
    static void loadConfig(tessaro::assetbundlemanager::runtime::ResManifest conf);

    static ABRequest* LoadAB(std::string_view path);
    static void loadABAsync(std::string_view path, ABRequest::ABRequestCallBack callback);
    // The asset of the path (`type` null: raw text), loading its bundle now; none for no bundle, a
    // scene, a bundle still loading over frames or a missing asset.
    static std::shared_ptr<void> Load(std::string_view path, const pkg::AssetType* type = nullptr);
    template <pkg::LoadableAsset T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(path, &pkg::AssetType::Of<T>()));
    }
    // What `Load<T>(path, defaultPath)` found: `exist` tells whether `path` itself has a bundle;
    // `request` and `asset` are those of the path, else of the default path, else none.
    template <pkg::LoadableAsset T>
    struct LoadResult {
        std::shared_ptr<T> asset;
        bool exist = false;
        ABRequest* request = nullptr;
    };
    // The path's asset, loading its bundle now; when the path has no bundle, the default path's (an
    // empty default path stands for none).
    template <pkg::LoadableAsset T>
    static LoadResult<T> Load(std::string_view path, std::string_view defaultPath);
    // The bundle over frames, then the asset over frames; none at once for no bundle.
    static void LoadAsync(std::string_view path, const pkg::AssetType* type,
                          ABRequest::ObjectCallBack callback);
    static ABRequest* LoadBundleOnly(std::string_view path) { return LoadAB(path); }
    static void LoadBundleOnlyAsync(std::string_view path, BundleLoadCompletedCallBack callback);
    static void UnLoadBundle(std::string_view path) { Delete(path); }
    // A built-in resource (not from a bundle) made as T; none when missing or unreadable.
    template <pkg::LoadableAsset T>
    static std::shared_ptr<T> LoadFromResource(std::string_view path);

    // An instance of the path's template; see `ABRequest::InitObj`. None for nothing to instantiate.
    static engine::GameObject* LoadAndInit(std::string_view path, engine::ui::Vector3 pos,
                                           engine::ui::Vector3 rot, bool useDefaultPos);
    static void LoadAndInit(std::string_view path, const ABObjectCallBack& callback, engine::ui::Vector3 pos,
                            engine::ui::Vector3 rot, bool useDefaultPos);
    static void LoadAndInitAsync(std::string_view path, const ABObjectCallBack& callback,
                                 engine::ui::Vector3 pos, engine::ui::Vector3 rot, bool useDefaultPos);

    // One release of a path loaded before (a path never loaded, or not loaded yet, changes nothing).
    static void Delete(std::string_view path);
    // Destroys an instance; the use its load took goes back.
    static void Delete(engine::GameObject& obj);

    static ABItem* GetItem(std::string_view path);
    static bool ABExist(std::string_view path);
    static bool abExist(std::string_view /*sceneName*/) { return true; }
    // A new request outside the table's cache: no path and no bundle, the scene name as its asset
    // name, marked done.
    static std::unique_ptr<ABRequest> getABRequest(std::string_view sceneName);

    // Scene bundles are named (scene folder + "/" + scene name) in lower case. The engine has one
    // scene: a single load replaces it, an additive load only loads the bundle, and an unload only
    // releases the bundle.
    static void LoadScene(std::string_view sceneName, LoadSceneMode mode);
    static std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view sceneName, LoadSceneMode mode);
    static void UnLoadScene(std::string_view sceneName);
    static std::shared_ptr<SceneOperation> UnLoadSceneAsync(std::string_view sceneName);

    // Forgets the instance, the table, the scene folder and the objects' records.
    static void ResetForTesting();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void ReadTable();
    void OnTableBytes(std::span<const std::uint8_t> bytes);
    void FailInit();
    void initConfig();
    static std::string ScenePath(std::string_view sceneName);
    static void ReleaseScene(std::string_view sceneName);

    static inline engine::Weak<ABMgrHandle> instance_;
    static inline std::string sceneFolderName_{kDefaultSceneFolder};
    static inline std::unique_ptr<ABConfigHandle> config_;

    InitialState initState_ = InitialState::UnKnow;
    std::vector<OnCompleted> onCompletedEvent;
    std::vector<OnInitError> onInitErrorEvent;
    HttpRequest request_;
};

template <pkg::LoadableAsset T>
ABMgrHandle::LoadResult<T> ABMgrHandle::Load(std::string_view path, std::string_view defaultPath) {
    LoadResult<T> result;
    result.request = LoadAB(path);
    result.exist = result.request != nullptr;
    if (!result.exist && !defaultPath.empty()) result.request = LoadAB(defaultPath);
    if (result.request != nullptr) result.asset = result.request->template Load<T>();
    return result;
}

template <pkg::LoadableAsset T>
std::shared_ptr<T> ABMgrHandle::LoadFromResource(std::string_view path) {
    const auto bytes = engine::Engine::Current().GetResources().LoadBytes(path);
    if (!bytes) return nullptr;
    try {
        return T::FromAssetBytes(*bytes);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace bingo

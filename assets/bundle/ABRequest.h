#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/packages/AssetType.h"
#include "platform/ui/Vector3.h"

namespace bingo {

class ABItem;

enum class LoadSceneMode : std::int32_t { Single = 0, Additive = 1 };

// One path asked of the bundle manager (an asset or a scene) and the bundle that holds it. Every
// load adds a use to it and to its bundle, every release takes one from both (never below 0). Asset
// loads over frames each keep their own callbacks. Main thread only.
class ABRequest {
public:
    // Null: nothing was loaded.
    using ObjectCallBack = std::function<void(std::shared_ptr<void> asset)>;
    using ABRequestCallBack = std::function<void(ABRequest* request)>;
    // Null: nothing was instantiated.
    using ABObjectCallBack = std::function<void(engine::GameObject* object)>;

    ABRequest(std::string path, ABItem& item, bool isScene);
    // A plain request that names a scene only (no bundle).
    ABRequest(std::string path, std::string assetPath);

    // One use more, then the bundle's load; the callback hears this request once the bundle is
    // loaded, or null when it could not be.
    void LoadAsset(ABRequestCallBack callback, bool async);
    void LoadScene(ABRequestCallBack callback, bool async, LoadSceneMode mode);
    // The asset named `AssetPath` of the loaded bundle, made as `type` (any: as raw text); none for a
    // scene, before the bundle is loaded, or when the bundle has no such asset.
    std::shared_ptr<void> Load(const pkg::AssetType* type) const;
    template <pkg::LoadableAsset T>
    std::shared_ptr<T> Load() const {
        return std::static_pointer_cast<T>(Load(&pkg::AssetType::Of<T>()));
    }
    std::shared_ptr<void> MainAsset() const { return Load(nullptr); }
    // The asset, handed to `callback` from the table's step of a later frame. `addCache` changes
    // nothing: the request is cached by the table already.
    void LoadAsync(ObjectCallBack callback, const pkg::AssetType* type, bool addCache = false);
    // Delivers the asset loads that came due; true while loads are still waiting.
    bool Update();

    void AddUseCount() { ++UseCount; }
    // One use less (not below 0), then `Release`.
    void Delete();
    // Not done once at 0; one use less on the bundle and its dependencies, unloading at 0.
    void Release();
    bool deleteState() const { return IsDone && UseCount <= 0; }

    // An instance of the request's template asset (or of `asset`), at `pos` unless `usePos` keeps the
    // template's own placement, recorded for `DeleteObj`; null when there is nothing to instantiate.
    // The engine's objects have no rotation: `rot` is accepted and not applied.
    static engine::GameObject* InitObj(ABRequest& req, engine::ui::Vector3 pos, engine::ui::Vector3 rot,
                                       bool usePos, std::shared_ptr<void> asset = nullptr);
    // `InitObj` of this request, handed to `callback` at once; `async` changes nothing, the bundle
    // being loaded already.
    void LoadABObject(const ABObjectCallBack& callback, engine::ui::Vector3 pos, engine::ui::Vector3 rot,
                      bool useDefaultPos, bool async);
    // Destroys the object; when it came from a request, that request's use goes too. Its record
    // always goes.
    static void DeleteObj(engine::GameObject& obj);
    static std::size_t ObjectCount() { return objCache().size(); }
    static void ResetForTesting() { objCache().clear(); }

    std::string Path;
    std::string AssetPath;
    ABItem* ABHandle = nullptr;
    std::int32_t UseCount = 0;
    bool Async = false;
    bool IsDone = false;
    bool IsScene = false;
    LoadSceneMode SceneMode = LoadSceneMode::Single;
    // Set by the table: registers the request for polling while asset loads wait.
    std::function<void(ABRequest&)> AddListHandle;

private:
    struct Instance {
        engine::Weak<engine::GameObject> object;
        ABRequest* request;
    };
    struct PendingLoad {
        const pkg::AssetType* type;
        ObjectCallBack callback;
    };

    void requestCallBack(bool loaded);
    static std::map<const engine::GameObject*, Instance>& objCache();

    std::deque<ABRequestCallBack> calls;
    std::vector<PendingLoad> AsyncLoadTasks;
    bool polled_ = false;  // registered with the table for polling
};

}  // namespace bingo

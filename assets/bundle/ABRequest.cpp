/*
 * Counts the uses of one path and passes each load and release on to its ABItem, so the two counts
 * move together. LoadAsset queues a callback that requestCallBack runs once the bundle reports;
 * after that Load fetches assets directly, and LoadAsync queues them for Update. InitObj records
 * which request an instance came from, and DeleteObj uses that record to give the use back.
 */
#include "assets/bundle/ABRequest.h"

#include <exception>
#include <utility>

#include "assets/bundle/ABItem.h"
#include "assets/bundle/PrefabAsset.h"
#include "core/BLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/packages/TextAsset.h"
#include "platform/ui/RectTransform.h"

namespace bingo {

namespace {

// "ui/icons/star" gives "star", a path without a slash is returned whole, and one ending in a
// slash gives an empty name.
std::string AfterLastSlash(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ABRequest::ABRequest(std::string path, ABItem& item, bool isScene)
    : Path(std::move(path)), ABHandle(&item), IsScene(isScene) {
    // Reads the member Path, as the parameter has been moved from.
    if (!IsScene) AssetPath = AfterLastSlash(Path);
}

ABRequest::ABRequest(std::string path, std::string assetPath)
    : Path(std::move(path)), AssetPath(std::move(assetPath)) {}

std::map<const engine::GameObject*, ABRequest::Instance>& ABRequest::objCache() {
    static std::map<const engine::GameObject*, Instance> cache;
    return cache;
}

void ABRequest::LoadAsset(ABRequestCallBack callback, bool async) {
    BINGO_MAIN_THREAD_ONLY("ABRequest");
    Async = async;
    // The use and the callback go in before LoadItem, which can report before it returns;
    // requestCallBack runs no callbacks while the count is 0.
    ++UseCount;
    if (callback) calls.push_back(std::move(callback));
    if (ABHandle == nullptr) {
        requestCallBack(false);
        return;
    }
    ABHandle->LoadItem([this](ABItem&, bool loaded) { requestCallBack(loaded); }, async, true);
}

void ABRequest::LoadScene(ABRequestCallBack callback, bool async, LoadSceneMode mode) {
    BINGO_MAIN_THREAD_ONLY("ABRequest");
    SceneMode = mode;
    LoadAsset(std::move(callback), async);
}

void ABRequest::requestCallBack(bool loaded) {
    IsDone = loaded;
    if (UseCount <= 0) return;
    // One report serves the whole queue: with two loads waiting, the first report runs both
    // callbacks and the second finds none. An exception from one callback is logged and the rest
    // still run.
    while (!calls.empty()) {
        const ABRequestCallBack call = std::move(calls.front());
        calls.pop_front();
        try {
            call(loaded ? this : nullptr);
        } catch (const std::exception& error) {
            BLog::Exception(error, "bundle request \"" + Path + "\" callback");
        }
    }
}

std::shared_ptr<void> ABRequest::Load(const pkg::AssetType* type) const {
    BINGO_MAIN_THREAD_ONLY("ABRequest");
    if (IsScene || !IsDone || ABHandle == nullptr || !ABHandle->AB) return nullptr;
    return ABHandle->AB->LoadAsset(AssetPath, type != nullptr ? *type : pkg::AssetType::Of<pkg::TextAsset>());
}

void ABRequest::LoadAsync(ObjectCallBack callback, const pkg::AssetType* type, bool /*addCache*/) {
    BINGO_MAIN_THREAD_ONLY("ABRequest");
    AsyncLoadTasks.push_back({type, std::move(callback)});
    // polled_ keeps the request from being registered twice, also when a callback inside Update
    // queues another load.
    if (!polled_ && AddListHandle) {
        polled_ = true;
        AddListHandle(*this);
    }
}

bool ABRequest::Update() {
    BINGO_MAIN_THREAD_ONLY("ABRequest");
    std::vector<PendingLoad> due = std::move(AsyncLoadTasks);
    AsyncLoadTasks.clear();
    for (const PendingLoad& load : due) {
        if (!load.callback) continue;
        try {
            // Load checks the bundle again, so the callback gets null if the bundle was released
            // after the asset was queued.
            load.callback(Load(load.type));
        } catch (const std::exception& error) {
            BLog::Exception(error, "bundle request \"" + Path + "\" asset callback");
        }
    }
    // Loads started by the callbacks wait for the next step; the request stays registered for them.
    polled_ = !AsyncLoadTasks.empty();
    return polled_;
}

void ABRequest::Delete() {
    BINGO_MAIN_THREAD_ONLY("ABRequest");
    if (UseCount > 0) --UseCount;
    Release();
}

// Passes a release to the bundle even while uses remain, because each LoadAsset took one there.
// After two loads, the first Delete leaves both counts at 1; the second brings them to 0, clears
// IsDone and unloads the bundle.
void ABRequest::Release() {
    BINGO_MAIN_THREAD_ONLY("ABRequest");
    if (IsDone && UseCount <= 0) IsDone = false;
    if (ABHandle != nullptr) ABHandle->Delete(true);
}

engine::GameObject* ABRequest::InitObj(ABRequest& req, engine::ui::Vector3 pos, engine::ui::Vector3 /*rot*/,
                                       bool usePos, std::shared_ptr<void> asset) {
    BINGO_MAIN_THREAD_ONLY("ABRequest");
    if (!asset) asset = req.Load(&pkg::AssetType::Of<PrefabAsset>());
    if (!asset) return nullptr;
    // The cast is unchecked, so an asset passed in must be a PrefabAsset.
    engine::GameObject& instance = static_cast<PrefabAsset*>(asset.get())->Prefab().Instantiate(nullptr);
    // With usePos true the template's own position stays; with false, x and y of pos replace it. z
    // and the rotation are not applied.
    if (!usePos) {
        if (auto* rect = instance.GetComponent<engine::ui::RectTransform>())
            rect->anchoredPosition = {pos.x, pos.y};
    }
    objCache()[&instance] = {engine::Weak<engine::GameObject>(instance), &req};
    return &instance;
}

void ABRequest::LoadABObject(const ABObjectCallBack& callback, engine::ui::Vector3 pos,
                             engine::ui::Vector3 rot, bool useDefaultPos, bool /*async*/) {
    BINGO_MAIN_THREAD_ONLY("ABRequest");
    engine::GameObject* object = InitObj(*this, pos, rot, useDefaultPos);
    if (callback) callback(object);
}

void ABRequest::DeleteObj(engine::GameObject& obj) {
    BINGO_MAIN_THREAD_ONLY("ABRequest");
    // Records are keyed by address, which a later object can reuse, so the weak reference must
    // still lead to this very object.
    const auto found = objCache().find(&obj);
    ABRequest* request =
        found != objCache().end() && found->second.object.Get() == &obj ? found->second.request : nullptr;
    if (found != objCache().end()) objCache().erase(found);
    obj.GetEngine().Destroy(obj);
    // Comes last because it may unload the bundle the instance was made from.
    if (request != nullptr) request->Delete();
}

}  // namespace bingo

/*
 * Forwards static calls to `ABMgrHandle` after two checks: that the caller is on the main thread,
 * and that initialisation has completed. `Initialize` finds or creates the handle and passes it
 * callbacks; the success callback sets `initialized_`, which opens the guarded operations.
 * `Initialize`, `SetSceneFolderName` and `ResetForTesting` work without that flag. The flag is a
 * plain static bool, so the thread check comes before it is read.
 */
#include "assets/bundle/AssetBundleManager.h"

#include <string>
#include <utility>

#include "core/NotInitializedError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"

namespace tessaro::assetbundlemanager::runtime {

namespace {

using bingo::ABMgrHandle;

// Used in the text of guard errors, while the engine object carries the name below. The two
// spellings differ, so a search for one does not find the other.
constexpr std::string_view kFacadeName = "AssetBuildManager";
constexpr std::string_view kObjectName = "AssetBundleManager";

}  // namespace

// `operation` only labels the error. The throw happens inside the caller's own call, so for the
// asynchronous operations the callback is not invoked when the guard fails.
void AssetBundleManager::Guard(std::string_view operation) {
    if (!initialized_) throw bingo::NotInitializedError(kFacadeName, operation);
}

void AssetBundleManager::Initialize(OnCompleted onInitCompleted, OnInitError onInitError) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    // Once initialised, a further call returns without running either of its callbacks, so a
    // caller must not wait for them; `IsInitialize` tells beforehand.
    if (initialized_) return;
    ABMgrHandle* handle = ABMgrHandle::Instance();
    // An existing handle is reused, so a call made while an earlier one is pending adds no second
    // object and only hands its callbacks to `Init`.
    if (handle == nullptr) {
        auto& object = engine::Engine::Current().CreateObject(std::string(kObjectName));
        // Marked before the components are added: a scene load must not take away the object that
        // holds the manager.
        object.KeepAcrossLoads();
        object.AddComponent<AssetBundleManager>();
        handle = &object.AddComponent<ABMgrHandle>();
    }
    handle->Init(
        [onInitCompleted = std::move(onInitCompleted)] {
            // Set before the caller's callback, so that callback can already use the guarded
            // operations.
            initialized_ = true;
            if (onInitCompleted) onInitCompleted();
        },
        [onInitError = std::move(onInitError)](ResourceLoadInitError error) {
            // `initialized_` stays false here, so guarded operations keep throwing and a later
            // `Initialize` passes the early return and calls `Init` again.
            if (onInitError) onInitError(error);
        });
}

void AssetBundleManager::SetSceneFolderName(std::string_view name) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    // An empty name is ignored and the earlier setting stays. There is no guard, so the folder can
    // be set before `Initialize`.
    if (!name.empty()) ABMgrHandle::SetSceneFolderName(std::string(name));
}

std::shared_ptr<void> AssetBundleManager::Load(std::string_view path) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("Load(string path)");
    return ABMgrHandle::Load(path);
}

std::shared_ptr<void> AssetBundleManager::Load(std::string_view path, const pkg::AssetType& type) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("Load(string path, System.Type type)");
    return ABMgrHandle::Load(path, &type);
}

void AssetBundleManager::LoadAsync(std::string_view path, ObjectCallBack callback) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("LoadAsync(string path, ObjectCallBack callback)");
    // The null type means that the caller asked for no particular type.
    ABMgrHandle::LoadAsync(path, nullptr, std::move(callback));
}

void AssetBundleManager::LoadAsync(std::string_view path, const pkg::AssetType& type,
                                   ObjectCallBack callBack) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("LoadAsync(string path, System.Type type, ObjectCallBack callBack)");
    // Only the address of `type` is passed on, and the pending loads of `ABRequest` store such a
    // pointer without owning it. Pass a type object that outlives the load, such as the result of
    // `AssetType::Of`.
    ABMgrHandle::LoadAsync(path, &type, std::move(callBack));
}

void AssetBundleManager::LoadBundleOnly(std::string_view path) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("LoadBundleOnly");
    ABMgrHandle::LoadBundleOnly(path);
}

void AssetBundleManager::LoadBundleOnlyAsync(std::string_view path,
                                             bingo::ABMgrHandle::BundleLoadCompletedCallBack callback) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("LoadBundleOnlyAsync(string path, BundleLoadCompletedCallBack callback)");
    ABMgrHandle::LoadBundleOnlyAsync(path, std::move(callback));
}

void AssetBundleManager::ReleaseBundle(std::string_view path) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("ReleaseBundle(string path)");
    // Goes to the handle's `UnLoadBundle`, whereas `Release` goes to `Delete`; keep the two apart
    // when pairing loads with releases.
    ABMgrHandle::UnLoadBundle(path);
}

void AssetBundleManager::LoadAndInit(std::string_view path, const ABObjectCallBack& callback, Vector3 pos,
                                     Vector3 rot, bool useDefaultPos) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    // The digit in the label tells the overloads apart in an error: 1 takes a callback and a
    // placement, 2 a callback only, and 3 returns the object.
    Guard("LoadAndInit1");
    ABMgrHandle::LoadAndInit(path, callback, pos, rot, useDefaultPos);
}

void AssetBundleManager::LoadAndInitAsync(std::string_view path, const ABObjectCallBack& callback,
                                          Vector3 pos, Vector3 rot, bool useDefaultPos) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("LoadAndInitAsync1");
    ABMgrHandle::LoadAndInitAsync(path, callback, pos, rot, useDefaultPos);
}

void AssetBundleManager::LoadAndInit(std::string_view path, const ABObjectCallBack& callback,
                                     bool useDefaultPos) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("LoadAndInit2");
    // This overload has no placement to pass, so default vectors fill the two parameters;
    // `useDefaultPos` is still the caller's choice.
    ABMgrHandle::LoadAndInit(path, callback, {}, {}, useDefaultPos);
}

void AssetBundleManager::LoadAndInitAsync(std::string_view path, const ABObjectCallBack& callback,
                                          bool useDefaultPos) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("LoadAndInitAsync2");
    ABMgrHandle::LoadAndInitAsync(path, callback, {}, {}, useDefaultPos);
}

engine::GameObject* AssetBundleManager::LoadAndInit(std::string_view path, Vector3 pos, Vector3 rot,
                                                    bool useDefaultPos) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("LoadAndInit3");
    // The object comes back as a raw pointer and there is no callback, so the caller has to check
    // the result for null.
    return ABMgrHandle::LoadAndInit(path, pos, rot, useDefaultPos);
}

void AssetBundleManager::Release(std::string_view path) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("Release path");
    ABMgrHandle::Delete(path);
}

void AssetBundleManager::Release(engine::GameObject& obj) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("Release obj");
    // The object alone is enough: `ABRequest` records the instances it makes together with their
    // request, so no path is needed to give the use back.
    ABMgrHandle::Delete(obj);
}

void AssetBundleManager::LoadScene(std::string_view sceneName, bingo::LoadSceneMode mode) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("LoadScene");
    ABMgrHandle::LoadScene(sceneName, mode);
}

void AssetBundleManager::UnLoadScene(std::string_view sceneName) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("UnLoadScene");
    ABMgrHandle::UnLoadScene(sceneName);
}

std::shared_ptr<bingo::SceneOperation> AssetBundleManager::LoadSceneAsync(std::string_view sceneName,
                                                                          bingo::LoadSceneMode mode) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("LoadSceneAsync");
    return ABMgrHandle::LoadSceneAsync(sceneName, mode);
}

std::shared_ptr<bingo::SceneOperation> AssetBundleManager::UnLoadSceneAsync(std::string_view sceneName) {
    BINGO_MAIN_THREAD_ONLY("AssetBundleManager");
    Guard("UnLoadSceneAsync");
    return ABMgrHandle::UnLoadSceneAsync(sceneName);
}

void AssetBundleManager::ResetForTesting() {
    // After this the guarded operations throw again until a new `Initialize` completes.
    initialized_ = false;
    ABMgrHandle::ResetForTesting();
}

}  // namespace tessaro::assetbundlemanager::runtime

/*
 * Brings the bundle table up in steps, one state change at most in the switch of each OnUpdate,
 * and then serves loads and releases by path. ReadTable obtains the bytes, OnTableBytes parses
 * them into AbHelp::AbConfig, and the next frame builds the ABConfigHandle from it. The static
 * operations share that one table: they turn a path into an ABRequest, which does the counting and
 * loading. Asynchronous loads move forward through UpdateItem, so they need a live component that
 * is updated.
 */
#include "assets/bundle/ABMgrHandle.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "assets/bundle/AbHelp.h"
#include "assets/bundle/PrefabAsset.h"
#include "core/AssetsFileSystem.h"
#include "core/BLog.h"
#include "core/InvariantText.h"
#include "core/io/Utf8Encoding.h"
#include "platform/engine/MainThread.h"
#include "platform/packages/FileStore.h"

namespace bingo {

namespace {

using tessaro::assetbundlemanager::runtime::ResManifest;
using tessaro::assetbundlemanager::runtime::ResourceLoadInitError;

}  // namespace

void ABMgrHandle::OnCreate() { instance_ = this; }

// Destroying a second component leaves the registered one in place; the reference is cleared when
// it is this one or already reads null.
void ABMgrHandle::OnDestroyed() {
    if (instance_.Get() == nullptr || instance_.Get() == this) instance_.Reset();
}

// Start-up begins on the next OnUpdate, not here. A completion callback added after Initialized is
// held until LoadAbConfig brings the state through BeforeInitialized again.
void ABMgrHandle::Init(OnCompleted onInitCompleted, OnInitError onInitError) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    if (onInitCompleted) onCompletedEvent.push_back(std::move(onInitCompleted));
    if (onInitError) onInitErrorEvent.push_back(std::move(onInitError));
    if (initState_ == InitialState::UnKnow) initState_ = InitialState::StartInit;
}

void ABMgrHandle::OnUpdate() {
    switch (initState_) {
        case InitialState::BeforeInitialized: {
            initConfig();
            initState_ = InitialState::Initialized;
            // The list is emptied before the calls, so a callback may call Init without changing
            // the list being walked. The state already reads Initialized.
            for (const OnCompleted& completed : std::exchange(onCompletedEvent, {})) completed();
            onInitErrorEvent.clear();
            break;
        }
        case InitialState::StartInit:
            // Set before ReadTable, which can reach BeforeInitialized before it returns when a
            // written copy exists; setting it afterwards would undo that and stall start-up.
            initState_ = InitialState::LoadingResManifest;
            ReadTable();
            break;
        default:
            break;
    }
    request_.Update();
    if (config_) config_->UpdateItem();
}

// Reads at once, from whatever state. A table built earlier stays in use until the new one
// replaces it in OnUpdate.
void ABMgrHandle::LoadAbConfig() {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    initState_ = InitialState::LoadingResManifest;
    ReadTable();
}

// A written copy is read and parsed before this returns; the shipped one goes through request_,
// whose callback supplies the bytes. Exceptions on either way in end in FailInit, including the
// one thrown for an unreadable copy.
void ABMgrHandle::ReadTable() {
    const std::string name(AssetsFileSystem::VessaABFileName);
    try {
        const std::optional<std::string> written = AssetsFileSystem::GetWritePath(name, false, std::nullopt);
        std::error_code error;
        if (written && std::filesystem::is_regular_file(*written, error)) {
            const std::optional<pkg::Bytes> bytes = pkg::FileStore::Read(*written);
            if (!bytes) throw std::runtime_error("cannot read " + *written);
            OnTableBytes(*bytes);
            return;
        }
        const std::string shipped = AssetsFileSystem::GetStreamingAssetsPath(name, std::nullopt, false);
        request_.Load(
            shipped,
            [this](const std::vector<std::uint8_t>* body) {
                if (body == nullptr || body->empty()) {
                    BLog::Error("The bundle table \"file_list.x\" could not be fetched");
                    FailInit();
                    return;
                }
                OnTableBytes(*body);
            },
            false);
    } catch (const std::exception& error) {
        BLog::Error("The bundle table \"file_list.x\" could not be read: " + std::string(error.what()));
        FailInit();
    }
}

void ABMgrHandle::OnTableBytes(std::span<const std::uint8_t> bytes) {
    try {
        // Parsing comes before the assignment, so a table that does not parse leaves the stored
        // one as it was.
        AbHelp::AbConfig() = ResManifest::FromJson(tessaro::core::io::Utf8Encoding().GetString(bytes));
    } catch (const std::exception& error) {
        BLog::Error("The bundle table \"file_list.x\" is unreadable: " + std::string(error.what()));
        FailInit();
        return;
    }
    // The table is built by the next OnUpdate, so completion callbacks run from there and not from
    // inside the read.
    initState_ = InitialState::BeforeInitialized;
}

// The state stays `LoadingResManifest` until `LoadAbConfig` tries again.
void ABMgrHandle::FailInit() {
    // Works on a copy because a callback may call Init or LoadAbConfig. The list itself is kept,
    // so a failed retry reports to the same callbacks; success clears it.
    for (const OnInitError& onError : std::vector(onInitErrorEvent)) {
        try {
            onError(ResourceLoadInitError::LoadResManifestFailure);
        } catch (const std::exception& error) {
            BLog::Exception(error, "bundle manager start-up error callback");
        }
    }
}

void ABMgrHandle::initConfig() { loadConfig(AbHelp::AbConfig().value_or(ResManifest())); }

// The old table is destroyed with its items and requests, so ABItem and ABRequest pointers
// obtained before this call must not be used after it.
void ABMgrHandle::loadConfig(ResManifest conf) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    config_ = std::make_unique<ABConfigHandle>(std::move(conf));
}

// Null means no table or no matching bundle. A request that comes back may still have failed to
// load or be waiting for an asynchronous load, so check IsDone.
ABRequest* ABMgrHandle::LoadAB(std::string_view path) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    ABRequest* request = config_ ? config_->GetRequest(path, false) : nullptr;
    if (request != nullptr) request->LoadAsset(nullptr, false);
    return request;
}

// The callback may run before this returns: at once with null when no bundle matches, or with the
// request when the bundle is already loaded.
void ABMgrHandle::loadABAsync(std::string_view path, ABRequest::ABRequestCallBack callback) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    ABRequest* request = config_ ? config_->GetRequest(path, false) : nullptr;
    if (request != nullptr) {
        request->LoadAsset(std::move(callback), true);
    } else if (callback) {
        callback(nullptr);
    }
}

// Each call takes a use, also when the asset turns out to be missing. Two calls for "ui/main" put
// its request at 2, so two calls of Delete are needed to bring it back to 0.
std::shared_ptr<void> ABMgrHandle::Load(std::string_view path, const pkg::AssetType* type) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    const ABRequest* request = LoadAB(path);
    return request != nullptr ? request->Load(type) : nullptr;
}

// The asset is queued once the bundle is there, and delivered by a later asset step of UpdateItem.
// `type` is kept as a pointer, so it must stay valid until then.
void ABMgrHandle::LoadAsync(std::string_view path, const pkg::AssetType* type,
                            ABRequest::ObjectCallBack callback) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    loadABAsync(path, [type, callback = std::move(callback)](ABRequest* request) {
        if (request != nullptr) {
            request->LoadAsync(callback, type);
        } else if (callback) {
            callback(nullptr);
        }
    });
}

void ABMgrHandle::LoadBundleOnlyAsync(std::string_view path, BundleLoadCompletedCallBack callback) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    loadABAsync(path, [callback = std::move(callback)](ABRequest* request) {
        if (callback) callback(request != nullptr);
    });
}

engine::GameObject* ABMgrHandle::LoadAndInit(std::string_view path, engine::ui::Vector3 pos,
                                             engine::ui::Vector3 rot, bool useDefaultPos) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    ABRequest* request = LoadAB(path);
    return request != nullptr ? ABRequest::InitObj(*request, pos, rot, useDefaultPos) : nullptr;
}

void ABMgrHandle::LoadAndInit(std::string_view path, const ABObjectCallBack& callback,
                              engine::ui::Vector3 pos, engine::ui::Vector3 rot, bool useDefaultPos) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    if (ABRequest* request = LoadAB(path)) {
        request->LoadABObject(callback, pos, rot, useDefaultPos, false);
    } else if (callback) {
        callback(nullptr);
    }
}

void ABMgrHandle::LoadAndInitAsync(std::string_view path, const ABObjectCallBack& callback,
                                   engine::ui::Vector3 pos, engine::ui::Vector3 rot, bool useDefaultPos) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    // Captures by value, since callback, pos and rot are used after this function has returned.
    loadABAsync(path, [=](ABRequest* request) {
        if (request == nullptr) {
            if (callback) callback(nullptr);
            return;
        }
        request->LoadAsync(
            [=](std::shared_ptr<void> asset) {
                // A null asset is caught here because InitObj would take it as a request to load
                // the template itself.
                engine::GameObject* object =
                    asset ? ABRequest::InitObj(*request, pos, rot, useDefaultPos, std::move(asset)) : nullptr;
                if (callback) callback(object);
            },
            &pkg::AssetType::Of<PrefabAsset>());
    });
}

void ABMgrHandle::Delete(std::string_view path) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    if (!config_) return;
    ABRequest* request = config_->GetRequestFormLoaded(path);
    // GetRequestFormLoaded is used so that a release does not create a request. IsDone keeps a
    // load in progress from losing its use.
    if (request != nullptr && request->IsDone) request->Delete();
}

void ABMgrHandle::Delete(engine::GameObject& obj) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    if (!obj.IsDestroyed()) ABRequest::DeleteObj(obj);
}

ABItem* ABMgrHandle::GetItem(std::string_view path) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    return config_ ? config_->GetItem(path) : nullptr;
}

bool ABMgrHandle::ABExist(std::string_view path) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    return config_ && config_->RequestExist(path);
}

std::unique_ptr<ABRequest> ABMgrHandle::getABRequest(std::string_view sceneName) {
    auto request = std::make_unique<ABRequest>(std::string(), std::string(sceneName));
    // Set by hand as there is no bundle to report. LoadAsset on this request would report failure
    // and clear it.
    request->IsDone = true;
    return request;
}

// The folder is lowered too: "abscene" and "Battle" give "abscene/battle".
std::string ABMgrHandle::ScenePath(std::string_view sceneName) {
    return InvariantText::ToLower(sceneFolderName_ + "/" + std::string(sceneName));
}

// The bundle is loaded before the engine switches scene. A missing bundle does not stop a single
// load, and the engine gets the name in its given case.
void ABMgrHandle::LoadScene(std::string_view sceneName, LoadSceneMode mode) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    if (ABRequest* request = config_ ? config_->GetRequest(ScenePath(sceneName), true) : nullptr)
        request->LoadScene(nullptr, false, mode);
    if (mode == LoadSceneMode::Single) engine::Engine::Current().LoadScene(std::string(sceneName));
}

// The load is carried out inside this call, with the bundle asked for synchronously; the operation
// is created afterwards.
std::shared_ptr<SceneOperation> ABMgrHandle::LoadSceneAsync(std::string_view sceneName, LoadSceneMode mode) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    LoadScene(sceneName, mode);
    return std::make_shared<SceneOperation>(engine::Engine::Current());
}

void ABMgrHandle::ReleaseScene(std::string_view sceneName) {
    if (ABRequest* request = config_ ? config_->GetRequest(ScenePath(sceneName), true) : nullptr)
        request->Delete();
}

void ABMgrHandle::UnLoadScene(std::string_view sceneName) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    ReleaseScene(sceneName);
}

std::shared_ptr<SceneOperation> ABMgrHandle::UnLoadSceneAsync(std::string_view sceneName) {
    BINGO_MAIN_THREAD_ONLY("ABMgrHandle");
    ReleaseScene(sceneName);
    return std::make_shared<SceneOperation>(engine::Engine::Current());
}

void ABMgrHandle::ResetForTesting() {
    instance_.Reset();
    sceneFolderName_ = std::string(kDefaultSceneFolder);
    // Frees the requests that the object records point to, so the records have to be cleared along
    // with it.
    config_.reset();
    ABRequest::ResetForTesting();
    AbHelp::ResetForTesting();
}

}  // namespace bingo

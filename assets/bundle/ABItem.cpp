/*
 * Keeps one bundle loaded for as long as its use count is above zero. A main load first asks each
 * direct dependency to load; their reports gather in ItemCallBack, and the last one leads to
 * LoadAB, which opens the file at once or starts a load that Update polls. Either way ends in
 * Callback or FailLoad, which empty the waiting queues. UpdateDependencies must run before the
 * first main load, or the item loads as if it had no dependencies.
 */
#include "assets/bundle/ABItem.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "assets/bundle/AbHelp.h"
#include "assets/bundle/AsyncBundleLoad.h"
#include "core/AssetsFileSystem.h"
#include "core/BLog.h"
#include "platform/engine/MainThread.h"

namespace bingo {

ABItem::ABItem(ABTableItem table) : Table(std::move(table)) {}

ABItem::~ABItem() = default;

void ABItem::UpdateDependencies(const std::function<ABItem*(const std::string&)>& find) {
    BINGO_MAIN_THREAD_ONLY("ABItem");
    if (Dependencies || Table.Dependencies.empty()) return;
    std::vector<ABItem*> items;
    items.reserve(Table.Dependencies.size());
    for (const std::string& name : Table.Dependencies) {
        ABItem* item = find(name);
        if (item == nullptr)
            BLog::Warning("Bundle \"" + Name() + "\" depends on \"" + name + "\", which is not in the table");
        // Null keeps its place so that the list is as long as the row's name list, the number
        // ItemCallBack counts up to.
        items.push_back(item);
    }
    Dependencies = std::move(items);
}

// A load as a dependency goes straight to the item's own file, so dependencies of dependencies are
// not followed. The callback can run before this returns, for example when the bundle is already
// in memory.
void ABItem::LoadItem(ABItemCallBack callback, bool async, bool isMainAB) {
    BINGO_MAIN_THREAD_ONLY("ABItem");
    Async = async;
    if (callback) (isMainAB ? mianABcalls : dependencCalls).push_back(std::move(callback));
    ++UseCount;
    if (!isMainAB) {
        LoadAB();
        return;
    }
    if (!Dependencies) {
        loadDependenciesState = LoadDependenciesState::Complete;
    } else if (loadDependenciesState == LoadDependenciesState::Ready) {
        // Set before the loop, because a dependency that is already loaded reports inside its
        // LoadItem, and the last report moves the state on to Complete.
        loadDependenciesState = LoadDependenciesState::Loading;
        dependenciesCount_ = 0;
        for (ABItem* dependency : *Dependencies) {
            if (dependency == nullptr) {
                ItemCallBack(true);  // missing from the table: nothing to wait for
            } else {
                dependency->LoadItem([this](ABItem&, bool loaded) { ItemCallBack(loaded); }, async, false);
            }
        }
        return;  // the last dependency to report goes on to this bundle's own file
    } else {
        // An earlier main load already started the dependencies; this one adds its own use to
        // each, to match the one Release takes away.
        for (ABItem* dependency : *Dependencies) {
            if (dependency != nullptr) dependency->AddUseCount();
        }
    }
    if (loadDependenciesState == LoadDependenciesState::Complete) LoadAB();
}

// With three names, the first missing from the table, the count is 1 at once and the other two
// reports bring it to 3, which starts this bundle's own file.
void ABItem::ItemCallBack(bool loaded) {
    if (!loaded) BLog::Warning("Bundle \"" + Name() + "\" goes on without a dependency that failed to load");
    ++dependenciesCount_;
    if (dependenciesCount_ < static_cast<std::int32_t>(Table.Dependencies.size())) return;
    loadDependenciesState = LoadDependenciesState::Complete;
    LoadAB();
}

std::string ABItem::BundlePath() const {
    const std::optional<std::string> written =
        AssetsFileSystem::GetWritePath(Name(), false, AbHelp::AbFileExt);
    std::error_code error;
    if (written && std::filesystem::is_regular_file(*written, error)) return *written;
    return AssetsFileSystem::GetStreamingAssetsPath(Name(), AbHelp::AbFileExt, true);
}

void ABItem::LoadAB() {
    // While an asynchronous load runs no second read is started, even for a synchronous request:
    // Callback finds AB null and the request waits for Update.
    if (canLoadAB()) {
        std::string path;
        try {
            path = BundlePath();
        } catch (const std::exception& error) {
            FailLoad(error.what());
            return;
        }
        if (Async) {
            abReq = std::make_unique<AsyncBundleLoad>(std::move(path));
            if (AddListHandle) AddListHandle(*this);
        } else {
            try {
                AB = BundleFile::Open(path);
            } catch (const std::exception& error) {
                FailLoad(error.what());
                return;
            }
        }
    }
    Callback();
}

void ABItem::Callback() {
    if (!AB) return;
    if (loadDependenciesState == LoadDependenciesState::Complete) {
        while (!mianABcalls.empty()) {
            const ABItemCallBack call = std::move(mianABcalls.front());
            mianABcalls.pop_front();
            call(*this, true);
        }
    }
    while (!dependencCalls.empty()) {
        const ABItemCallBack call = std::move(dependencCalls.front());
        dependencCalls.pop_front();
        call(*this, true);
    }
}

// The waiting loads hear of the failure; the item is ready for another try.
void ABItem::FailLoad(const std::string& why) {
    BLog::Error("Bundle \"" + Name() + "\" could not be loaded: " + why);
    // Queues and state are reset before the calls, so a callback can start a new load without its
    // new callback being told of this failure.
    std::deque<ABItemCallBack> waiting = std::move(mianABcalls);
    for (auto& call : dependencCalls) waiting.push_back(std::move(call));
    mianABcalls.clear();
    dependencCalls.clear();
    dependenciesCount_ = 0;
    loadDependenciesState = LoadDependenciesState::Ready;
    for (const ABItemCallBack& call : waiting) call(*this, false);
}

bool ABItem::Update() {
    BINGO_MAIN_THREAD_ONLY("ABItem");
    if (!abReq) return true;
    abReq->Poll();
    if (!abReq->IsDone()) return false;
    // Moved out first: a callback run below may load again, and canLoadAB needs abReq to be null
    // for that.
    const std::unique_ptr<AsyncBundleLoad> load = std::move(abReq);
    AB = load->TakeBundle();
    if (!AB) {
        FailLoad(load->Error());
    } else if (UseCount <= 0) {
        DeleteByState();  // every use was released while it loaded
    } else {
        Callback();
    }
    return true;
}

void ABItem::ReleaseOne(ABItem& item) {
    if (item.UseCount > 0) --item.UseCount;
}

void ABItem::Delete(bool deleteDepend) {
    BINGO_MAIN_THREAD_ONLY("ABItem");
    ReleaseOne(*this);
    Release(deleteDepend);
}

void ABItem::Release(bool deleteDepend) {
    BINGO_MAIN_THREAD_ONLY("ABItem");
    if (deleteDepend && Dependencies) {
        for (ABItem* dependency : *Dependencies) {
            if (dependency == nullptr) continue;
            ReleaseOne(*dependency);
            // Not Release, since a dependency load took no uses on the dependency's own
            // dependencies.
            if (dependency->deleteState()) dependency->DeleteByState();
        }
    }
    if (deleteState()) DeleteByState();
}

void ABItem::DeleteByState() {
    BINGO_MAIN_THREAD_ONLY("ABItem");
    if (!deleteState()) return;
    // A running abReq is left alone. Update drops its bundle if the count is still 0 when it ends;
    // a load made before then shares it.
    AB.reset();
    mianABcalls.clear();
    dependencCalls.clear();
    dependenciesCount_ = 0;
    loadDependenciesState = LoadDependenciesState::Ready;
}

}  // namespace bingo

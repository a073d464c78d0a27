#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/bundle/ABTableItem.h"
#include "assets/bundle/BundleFile.h"

namespace bingo {

class AsyncBundleLoad;

// One bundle of the table: its use count, its direct dependencies, the loaded bundle and the
// callbacks of the loads waiting for it. Every load adds a use to it and to each dependency, every
// release takes one away (never below 0); at 0 the bundle is unloaded with its assets.
//
// Loads report through their callback with `loaded` false when the bundle file cannot be read;
// the item is then ready for another try. A main load reports once its dependencies and its own
// file are loaded; a load as a dependency reports once its own file is. A dependency that names no
// bundle of the table counts as loaded (with a warning), as does one that fails to load. Main
// thread only.
class ABItem {
public:
    using ABItemCallBack = std::function<void(ABItem& item, bool loaded)>;
    enum class LoadDependenciesState : std::int32_t { Ready = 0, Loading = 1, Complete = 2 };

    explicit ABItem(ABTableItem table);
    ~ABItem();
    ABItem(const ABItem&) = delete;
    ABItem& operator=(const ABItem&) = delete;

    // Resolves the row's dependency names once; `find` gives the item of a name or null.
    void UpdateDependencies(const std::function<ABItem*(const std::string&)>& find);
    void LoadItem(ABItemCallBack callback, bool async, bool isMainAB);
    void AddUseCount() { ++UseCount; }
    // One use less (not below 0), then `Release`.
    void Delete(bool deleteDepend);
    // With `deleteDepend`, one use less on each dependency, unloading those at 0; then this one when
    // at 0.
    void Release(bool deleteDepend);
    // Unloads at a use count of 0: the bundle and its assets go, waiting callbacks are dropped.
    void DeleteByState();
    // Polls an asynchronous load; true once it ended (loaded or failed).
    bool Update();
    // Has no effect: the dependencies were resolved by `UpdateDependencies` and are counted as they
    // load, so nothing is left to check.
    void CheckDependencies() const {}

    bool deleteState() const { return UseCount <= 0; }
    bool canLoadAB() const { return !AB && !abReq; }
    const std::string& Name() const { return Table.Name; }
    std::int32_t dependenciesCount() const { return dependenciesCount_; }
    bool IsLoadingAsync() const { return abReq != nullptr; }

    // Set by the table: registers the item for polling while its asynchronous load runs.
    std::function<void(ABItem&)> AddListHandle;

    std::int32_t UseCount = 0;
    ABTableItem Table;
    // The items of the row's dependency names, in row order; null for a name not in the table.
    std::optional<std::vector<ABItem*>> Dependencies;
    std::shared_ptr<BundleFile> AB;
    bool Async = false;
    LoadDependenciesState loadDependenciesState = LoadDependenciesState::Ready;

private:
    void ItemCallBack(bool loaded);
    void LoadAB();
    // Runs the waiting callbacks: main ones only once the dependencies are complete.
    void Callback();
    void FailLoad(const std::string& why);
    std::string BundlePath() const;
    static void ReleaseOne(ABItem& item);

    std::deque<ABItemCallBack> dependencCalls;
    std::deque<ABItemCallBack> mianABcalls;
    std::int32_t dependenciesCount_ = 0;
    std::unique_ptr<AsyncBundleLoad> abReq;
};

}  // namespace bingo

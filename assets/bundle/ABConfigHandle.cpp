/*
 * Turns a manifest into linked bundle items and maps asset paths to cached requests. A path is
 * looked up among the requests first, then matched against bundle names, and a match creates the
 * request. Items and requests add themselves to the polling lists through the handlers installed
 * here, and UpdateItem drains those lists once per call.
 */
#include "assets/bundle/ABConfigHandle.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/InvariantText.h"

namespace bingo {

ABConfigHandle::ABConfigHandle(tessaro::assetbundlemanager::runtime::ResManifest conf) {
    Load(std::move(conf));
}

std::string ABConfigHandle::Key(std::string_view name) { return InvariantText::ToLower(name); }

void ABConfigHandle::Load(tessaro::assetbundlemanager::runtime::ResManifest conf) {
    config = std::move(conf);
    ABItemList.clear();
    for (const ABTableItem& row : config.Tables) {
        auto item = std::make_unique<ABItem>(row);
        // Runs when the item starts an asynchronous load. Capturing `this` relies on the table not
        // being copyable.
        item->AddListHandle = [this](ABItem& loading) { updateList.push_back(&loading); };
        ABItemList[Key(row.Name)] = std::move(item);  // a later row of a name replaces the earlier
    }
    // A second pass, because a row may depend on one further down: linking while inserting would
    // miss it.
    for (const auto& [key, item] : ABItemList)
        item->UpdateDependencies([this](const std::string& name) { return GetItem(name); });
}

ABItem* ABConfigHandle::GetItem(std::string_view name) const {
    const auto found = ABItemList.find(Key(name));
    return found != ABItemList.end() ? found->second.get() : nullptr;
}

bool ABConfigHandle::RequestExist(std::string_view path) const { return Cache.contains(Key(path)); }

ABRequest* ABConfigHandle::GetRequestFormLoaded(std::string_view path) const {
    const auto found = Cache.find(Key(path));
    return found != Cache.end() ? found->second.get() : nullptr;
}

ABItem* ABConfigHandle::TestAbPath(std::string_view path) const {
    // For "ui/shop/icon" the names tried are "ui/shop/icon", "ui/shop" and "ui"; without another
    // slash the search ends in null.
    for (std::string_view prefix = path;;) {
        if (ABItem* item = GetItem(prefix)) return item;
        const auto slash = prefix.rfind('/');
        if (slash == std::string_view::npos) return nullptr;
        prefix = prefix.substr(0, slash);
    }
}

ABRequest* ABConfigHandle::GetRequest(std::string_view path, bool isScene) {
    // `isScene` counts only when the request is created; a cached one keeps its first value.
    if (ABRequest* cached = GetRequestFormLoaded(path)) return cached;
    ABItem* item = TestAbPath(path);
    return item != nullptr ? CreateAndAdd(*item, path, isScene) : nullptr;
}

ABRequest* ABConfigHandle::CreateAndAdd(ABItem& item, std::string_view path, bool isScene) {
    auto request = std::make_unique<ABRequest>(std::string(path), item, isScene);
    request->AddListHandle = [this](ABRequest& waiting) { asyncReqList.push_back(&waiting); };
    ABRequest* made = request.get();
    Cache[Key(path)] = std::move(request);
    return made;
}

void ABConfigHandle::UpdateItem() {
    // Taken out first: a load that completes may start others, which join the lists for next frame.
    for (ABItem* item : std::exchange(updateList, {})) {
        if (!item->Update()) updateList.push_back(item);
    }
    if (!itemActionList.empty()) {
        const auto start = std::chrono::steady_clock::now();
        std::size_t next = 0;
        // At least one action runs, and the clock is read only between actions, so a long one can
        // exceed the limit. Each is moved out before its call because it may append to this vector
        // and reallocate it.
        do {
            const ABItemAsyncAction action = std::move(itemActionList[next++]);
            if (action) action();
        } while (next < itemActionList.size() &&
                 std::chrono::steady_clock::now() - start <= std::chrono::milliseconds(5));
        itemActionList.erase(itemActionList.begin(),
                             itemActionList.begin() + static_cast<std::ptrdiff_t>(next));
    }
    for (ABRequest* request : std::exchange(asyncReqList, {})) {
        // The opposite sense to the items above: here true keeps the request in the list.
        if (request->Update()) asyncReqList.push_back(request);
    }
}

}  // namespace bingo

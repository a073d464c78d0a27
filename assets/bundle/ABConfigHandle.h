#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/bundle/ABItem.h"
#include "assets/bundle/ABRequest.h"
#include "assets/bundle/ResManifest.h"

namespace bingo {

// The run-time bundle table: one item per row, one request per path that resolved to a bundle (both
// found without regard to case, never removed), and the per-frame polling of asynchronous bundle and
// asset loads. Items and requests live as long as the table, so references to them stay valid.
class ABConfigHandle {
public:
    using ABItemAsyncAction = std::function<void()>;

    explicit ABConfigHandle(tessaro::assetbundlemanager::runtime::ResManifest conf);
    ABConfigHandle(const ABConfigHandle&) = delete;
    ABConfigHandle& operator=(const ABConfigHandle&) = delete;

    void Initialize(tessaro::assetbundlemanager::runtime::ResManifest conf) { Load(std::move(conf)); }
    void Load(tessaro::assetbundlemanager::runtime::ResManifest conf);

    ABItem* GetItem(std::string_view name) const;
    bool RequestExist(std::string_view path) const;
    // The path's request, made on first ask: the bundle named by the path, else by its longest
    // prefix that ends before a "/"; none when no bundle matches.
    ABRequest* GetRequest(std::string_view path, bool isScene);
    ABRequest* GetRequestFormLoaded(std::string_view path) const;
    // The first bundle name among the path and its prefixes; none.
    ABItem* TestAbPath(std::string_view path) const;

    void addUploadListList(ABItemAsyncAction action) { itemActionList.push_back(std::move(action)); }
    // The per-frame step: polls bundle loads, runs deferred actions for up to 5 ms, polls asset loads.
    void UpdateItem();

    // For the debug window.
    const std::unordered_map<std::string, std::unique_ptr<ABItem>>& Items() const { return ABItemList; }
    const std::unordered_map<std::string, std::unique_ptr<ABRequest>>& Requests() const { return Cache; }
    std::size_t LoadingCount() const { return updateList.size(); }
    const tessaro::assetbundlemanager::runtime::ResManifest& Config() const { return config; }

private:
    static std::string Key(std::string_view name);
    ABRequest* CreateAndAdd(ABItem& item, std::string_view path, bool isScene);

    std::unordered_map<std::string, std::unique_ptr<ABItem>> ABItemList;
    std::unordered_map<std::string, std::unique_ptr<ABRequest>> Cache;
    std::vector<ABItem*> updateList;
    std::vector<ABItemAsyncAction> itemActionList;
    tessaro::assetbundlemanager::runtime::ResManifest config;
    std::vector<ABRequest*> asyncReqList;
};

}  // namespace bingo

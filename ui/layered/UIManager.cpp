/*
 * Routes window requests by layer to the groups and shares one cached template per window name
 * between them. Opening checks the layer, finds or loads the template, lets the group raise or
 * create the window, then renumbers that group. Closing with destruction runs the other way and
 * gives the template back once no group holds the name. `Init` has to run first, since it creates
 * the groups; loading also needs a template source.
 */
#include "ui/layered/UIManager.h"

#include <stdexcept>

#include "core/TextFormat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/StandaloneInputModule.h"

namespace tessaro::framework::ui {

namespace {

constexpr std::size_t kPrefabRoom = 64;

engine::GameObject& CreateOnLayer(engine::Engine& engine, std::string name, engine::GameObject* parent,
                                  int layer) {
    engine::GameObject& object = engine.CreateObject(std::move(name), parent);
    object.SetLayer(layer);
    return object;
}

}  // namespace

void UIManager::Init() {
    BINGO_MAIN_THREAD_ONLY("UIManager");
    engine::Engine& engine = engine::Engine::Current();
    const int layer = engine::Layers::NameToLayer(kLayerName);
    uiPrefabDic.reserve(kPrefabRoom);
    engine::GameObject& root = CreateOnLayer(engine, "UIRoot", nullptr, layer);
    // `index` serves as both the layer value and the group depth, so the enum must stay contiguous
    // from 0 and `kWindowLayerCount` must match it.
    for (std::int32_t index = 0; index < kWindowLayerCount; ++index) {
        const auto windowLayer = static_cast<EWindowLayer>(index);
        engine::GameObject& groupRoot = CreateOnLayer(engine, EWindowLayerName(windowLayer), &root, layer);
        groupMap[windowLayer] = std::make_unique<UIGroup>(windowLayer, groupRoot, index);
    }
    engine::GameObject& eventSystem = CreateOnLayer(engine, "EventSystem", &root, layer);
    eventSystem.AddComponent<engine::ui::EventSystem>();
    eventSystem.AddComponent<engine::ui::StandaloneInputModule>();
    root.KeepAcrossLoads();
}

void UIManager::OpenWindow(const std::string& uiName, EWindowLayer layer) {
    BINGO_MAIN_THREAD_ONLY("UIManager");
    OpenWindow(std::string(defaultPath), uiName, layer);
}

void UIManager::OpenWindow(const std::string& path, const std::string& uiName, EWindowLayer layer) {
    BINGO_MAIN_THREAD_ONLY("UIManager");
    engine::Console& console = engine::Engine::Current().GetConsole();
    // Looked up before the template, so an unknown layer is logged without loading or caching
    // anything.
    UIGroup* group = GetGroup(layer);
    if (group == nullptr) {
        console.Error("找不到指定的层级:" + EWindowLayerName(layer));
        return;
    }
    const UIPrefabData* prefab = CachedOrLoaded(path, uiName);
    if (prefab == nullptr) {
        console.Error(bingo::TextFormat::Format("加载UI失败, ui name = {0}", uiName));
        return;
    }
    group->OpenUIWnd(uiName, *prefab->Prefab);
    // Runs even when the binding failed and no window was added; the remaining windows then just
    // get their places again. The template stays cached in that case.
    group->RefreshDepth();
}

// The cache key is the window name alone, so `path` has no effect once a template of that name is
// cached. A failed load is not remembered, and the next open asks the source again. The returned
// pointer survives later insertions into the map but not the erasure of its entry.
const UIPrefabData* UIManager::CachedOrLoaded(const std::string& path, const std::string& uiName) {
    if (const auto cached = uiPrefabDic.find(uiName); cached != uiPrefabDic.end()) return &cached->second;
    if (!templates_) throw std::logic_error("UIManager has no template source");
    const std::string fullPath = path + uiName;
    auto prefab = templates_->Load(fullPath);
    if (!prefab) return nullptr;
    return &uiPrefabDic.emplace(uiName, UIPrefabData{uiName, fullPath, std::move(prefab)}).first->second;
}

// Closes one window per call, in the lowest layer that has the name. With "window_shop" in Common
// and Pop, the first destroying call removes the Common copy and keeps the template; the second
// removes the Pop copy and releases "ui/window_shop".
void UIManager::CloseWindow(const std::string& uiName, bool isDestroy) {
    BINGO_MAIN_THREAD_ONLY("UIManager");
    UIGroup* closedIn = nullptr;
    for (const auto& [layer, group] : groupMap) {
        if (group->CloseUIWnd(uiName, isDestroy)) {
            closedIn = group.get();
            break;
        }
    }
    // Hiding changes neither the list order nor the need for the template.
    if (!isDestroy) return;
    if (closedIn != nullptr) closedIn->RefreshDepth();
    // A window of that name in another layer still draws from the template.
    if (AnyGroupHolds(uiName)) return;
    // Also reached when no group had the window, so a template left cached by a failed binding can
    // be given back this way.
    const auto cached = uiPrefabDic.find(uiName);
    if (cached == uiPrefabDic.end()) return;
    // Copied because erasing destroys the entry that owns the string. The cache's own reference to
    // the template is dropped before the source is told to release it.
    const std::string loadPath = cached->second.Path;
    uiPrefabDic.erase(cached);
    if (templates_) templates_->Release(loadPath);
}

bool UIManager::AnyGroupHolds(const std::string& uiName) const { return GetUIWnd(uiName) != nullptr; }

// Null for a value outside the enum, and for every layer until `Init` has filled the map.
UIGroup* UIManager::GetGroup(EWindowLayer layer) const {
    BINGO_MAIN_THREAD_ONLY("UIManager");
    const auto found = groupMap.find(layer);
    return found != groupMap.end() ? found->second.get() : nullptr;
}

UIWnd* UIManager::GetUIWnd(const std::string& uiName) const {
    BINGO_MAIN_THREAD_ONLY("UIManager");
    for (const auto& [layer, group] : groupMap) {
        if (UIWnd* wnd = group->GetUIWnd(uiName)) return wnd;
    }
    return nullptr;
}

UIWnd* UIManager::GetUIWnd(const std::string& uiName, EWindowLayer layer) const {
    BINGO_MAIN_THREAD_ONLY("UIManager");
    const UIGroup* group = GetGroup(layer);
    return group != nullptr ? group->GetUIWnd(uiName) : nullptr;
}

}  // namespace tessaro::framework::ui

/*
 * Creates the registry on first use, turns templates into scene objects for `OpenWindow`, and
 * closes windows. A failed template load is logged and becomes null here, which `OpenWindow`
 * passes on. Closing marks the window, notifies it, disposes it and then drops its entry, in that
 * order.
 */
#include "ui/view/WindowManager.h"

#include <algorithm>

#include "core/BLog.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Template.h"
#include "ui/ShellComponentTypes.h"

namespace bingo {

namespace {

std::unique_ptr<WindowManager>& Slot() {
    static std::unique_ptr<WindowManager> instance;
    return instance;
}

}  // namespace

WindowManager& WindowManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<WindowManager>(Key{});
    return *slot;
}

void WindowManager::ResetForTesting() { Slot().reset(); }

WindowManager::WindowManager(Key /*key*/) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    // Looked up once, at construction: a layer added to the scene later is not picked up. The
    // reference is weak, so once the layer is destroyed new windows get a null parent.
    tranLayer_ = engine != nullptr ? engine->FindObject(kLayerName) : nullptr;
    if (!tranLayer_)
        BLog::Warning("WindowManager: the scene holds no \"UIRoot\"; windows open at the top of the scene");
}

std::shared_ptr<WindowBase> WindowManager::Find(const std::string& resPath) const {
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [&resPath](const auto& entry) { return entry.first == resPath; });
    return found == windows_.end() ? nullptr : found->second;
}

engine::GameObject* WindowManager::InstantiateTemplate(const std::string& resPath) const {
    try {
        const engine::Engine& engine = engine::Engine::Current();
        const auto window =
            engine::ui::Template::Load(engine.GetResources(), resPath, ShellComponentTypes::Get());
        return &window->Instantiate(tranLayer_.Get());
    } catch (const std::exception& error) {
        BLog::Error("WindowManager::OpenWindow " + resPath + " failed: " + error.what());
        return nullptr;
    }
}

void WindowManager::DestroyObject(engine::GameObject& root) { root.GetEngine().Destroy(root); }

bool WindowManager::CloseWindow(const std::string& resPath) {
    const auto window = Find(resPath);
    if (!window) return false;
    CloseWindow(window);
    return true;
}

void WindowManager::CloseWindow(const std::shared_ptr<WindowBase>& window) {
    if (!window || window->closed_) return;
    const std::shared_ptr<WindowBase> keepAlive = window;  // the caller's reference may be the registry's
    // Set before `OnClose`, so a handler that closes its own window again returns at the guard
    // above instead of recursing.
    keepAlive->closed_ = true;
    keepAlive->OnClose();
    keepAlive->Dispose();
    // The entry goes last, so during `OnClose` and `Dispose` the path still finds this window.
    std::erase_if(windows_, [&keepAlive](const auto& entry) {
        return entry.first == keepAlive->ResPath() && entry.second == keepAlive;
    });
}

void WindowManager::CloseAllWindow() {
    // Closing may open or close other windows; close those that were open when this began.
    const auto open = windows_;
    // The copy holds shared references, so the windows outlive changes to the registry; one
    // already closed by another's `OnClose` is skipped by the `closed_` guard.
    for (const auto& [path, window] : open) CloseWindow(window);
}

}  // namespace bingo

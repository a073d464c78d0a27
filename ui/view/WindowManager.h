#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/view/WindowBase.h"

namespace bingo {

// The registry of open windows: at most one per template path, each instantiated from the app's
// built-in resources under the scene object "UIRoot". It holds the windows; a caller that keeps a
// window keeps it alive, and a window being closed stays alive until its closer returns.
class WindowManager {
public:
    static constexpr std::string_view kLayerName = "UIRoot";

    static WindowManager& Instance();
    static void ResetForTesting();

    // The window registered under `resPath` when it is a `T` (null when it is of another class);
    // otherwise a new `T` on a fresh copy of the template. A template that cannot be loaded is
    // logged and gives null.
    template <class T>
    std::shared_ptr<T> OpenWindow(const std::string& resPath) {
        if (const auto existing = Find(resPath)) return std::dynamic_pointer_cast<T>(existing);
        engine::GameObject* root = InstantiateTemplate(resPath);
        if (root == nullptr) return nullptr;
        std::shared_ptr<T> window;
        try {
            window = ViewBase::Create<T>(*root);
        } catch (...) {
            DestroyObject(*root);
            throw;
        }
        window->SetResPath(resPath);
        windows_.emplace_back(resPath, window);
        return window;
    }

    template <class T>
    std::shared_ptr<T> GetWindow(const std::string& resPath) const {
        return std::dynamic_pointer_cast<T>(Find(resPath));
    }
    // The first registered window that is a `T`, in the order they were opened.
    template <class T>
    std::shared_ptr<T> GetWindow() const {
        for (const auto& [path, window] : windows_) {
            if (auto typed = std::dynamic_pointer_cast<T>(window)) return typed;
        }
        return nullptr;
    }

    // False when nothing is registered under the path.
    bool CloseWindow(const std::string& resPath);
    // Its `OnClose`, then its `Dispose`, once; the registry forgets the path only when this very
    // window is registered there.
    void CloseWindow(const std::shared_ptr<WindowBase>& window);
    void CloseAllWindow();

    // The parent of new windows, or null (the top of the scene) when there is no "UIRoot".
    engine::GameObject* TranLayer() const { return tranLayer_.Get(); }
    std::size_t Count() const { return windows_.size(); }

private:
    struct Key {  // only `Instance` makes the registry
        explicit Key() = default;
    };

public:
    explicit WindowManager(Key key);

private:
    std::shared_ptr<WindowBase> Find(const std::string& resPath) const;
    engine::GameObject* InstantiateTemplate(const std::string& resPath) const;
    static void DestroyObject(engine::GameObject& root);

    engine::Weak<engine::GameObject> tranLayer_;
    std::vector<std::pair<std::string, std::shared_ptr<WindowBase>>> windows_;
};

}  // namespace bingo

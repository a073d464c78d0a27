#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Delegate.h"
#include "core/Tracked.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/packages/AssetHandle.h"
#include "startup/RequiredChild.h"

namespace bingo {

// A screen made from a window template of the package "ResPkg", placed under the scene object
// "UIRoot". It holds the template's handle and the instance for as long as the screen is open, and
// gives both back once: on `Close` or when it goes. Opening fails as a whole: a template the package
// does not hold, or one that lacks a child the screen needs, is logged as an error of `owner` and
// thrown as `engine::ui::TemplateError`, and nothing of it stays in the scene.
//
//   PackageWindow window("Quit::Quit", "novice/misc/prefab/window_quitgame", [&](const PackageWindow& w) {
//       w.Require<engine::ui::Button>("root/btnClose", "button").onClick.AddListener(...);
//   });
//
// `setup` finds and wires the children inside the opening, so its failure is the opening's: the
// instance is destroyed at once and the error goes to the caller. `Close` waits for the end of the
// frame, so a screen may close from its own button.
class PackageWindow {
public:
    static constexpr std::string_view kPackage = "ResPkg";
    static constexpr std::string_view kParent = "UIRoot";
    using Setup = std::function<void(const PackageWindow&)>;

    PackageWindow(std::string owner, std::string location, const Setup& setup);
    ~PackageWindow() { Close(); }
    PackageWindow(const PackageWindow&) = delete;
    PackageWindow& operator=(const PackageWindow&) = delete;

    // The instance; only while open.
    engine::GameObject& Object() const;
    bool IsOpen() const { return object_.IsAlive(); }
    const std::string& Location() const { return location_; }

    engine::GameObject& Child(std::string_view path) const { return RequiredChild::Find(Object(), path); }
    template <class T>
    T& Require(std::string_view path, std::string_view kind) const {
        return RequiredChild::Component<T>(Object(), path, kind);
    }

    // A click action for a button of the window: `Method` of `owner`, skipped once the owner is gone
    // (the instance outlives its screen until the end of the frame).
    template <auto Method, class Owner>
    static std::function<void()> Action(Owner* owner) {
        static_assert(std::is_base_of_v<Tracked, Owner>, "the owner must be Tracked");
        return [handler = Handler<>::Bind<Method>(owner)] {
            if (handler.IsAlive()) handler();
        };
    }

    // Destroys the instance at the end of the frame and releases the handle; a second call does
    // nothing.
    void Close();

private:
    // Logs and throws `why`, after taking back whatever was made.
    [[noreturn]] void Fail(const std::string& why);

    std::string owner_;
    std::string location_;
    pkg::AssetHandle handle_;
    engine::Weak<engine::GameObject> object_;
};

}  // namespace bingo

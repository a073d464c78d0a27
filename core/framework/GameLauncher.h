#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "core/framework/FrameworkEntry.h"
#include "core/framework/IGameEntry.h"
#include "core/framework/LauncherModule.h"
#include "core/framework/ResourceLoadInitError.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace tessaro::framework {

// Runs an app on the framework's module registry: pumps `FrameworkEntry` from the engine's
// notifications and drives a framework game entry when it has one. Its object is kept across scene
// loads. Nothing creates the game entry by default; the launcher then pumps only the modules that
// others registered.
//
// The launcher's own modules live in the subsystems above this library, which register each one's
// type for its member once at set-up (the script and UI library for `Lua` and `UI`, the network
// library for `Network` and `Http`):
//
//   GameLauncher::RegisterModule<framework::ui::UIManager>(LauncherModule::UI);
//
// `InitFrameworkModules` then creates the registered ones in member order.
class GameLauncher final : public engine::Component {
public:
    // The full type name of the game entry to create, set on the component by the scene set-up.
    std::string GameEntryTypeName;

    IGameEntry* GameEntry() const { return gameEntry_.get(); }

    // The member's module once the module set-up has run, while the registry still holds it; none
    // before, and none after the registry shut it down.
    static FrameworkModule* UI() { return Member(LauncherModule::UI); }
    static FrameworkModule* Network() { return Member(LauncherModule::Network); }
    static FrameworkModule* Lua() { return Member(LauncherModule::Lua); }
    static FrameworkModule* Http() { return Member(LauncherModule::Http); }

    // The module type the set-up creates for `member`, and what to give the new module before it is
    // used (its services from above this library); a later registration replaces it.
    template <class T>
    requires std::derived_from<T, FrameworkModule> && std::default_initializable<T>
    static void RegisterModule(LauncherModule member, std::function<void(T&)> configure = {}) {
        Slot(member) = {&typeid(T),
                        [configure = std::move(configure)] {
                            T& module = FrameworkEntry::GetModule<T>();
                            if (configure) configure(module);
                        },
                        false};
    }

    // Forgets the registrations and the set-up.
    static void ResetForTesting() { Slots() = {}; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnFocus(bool hasFocus) override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    friend class GameLauncherTestAccess;

    // Creates the entry from the types registered in `bingo::TypeRegistry<IGameEntry>`; each failure
    // is reported on the engine's error console and leaves no entry.
    bool CreateGameEntry(std::string_view typeName);
    // Creates the registered modules in member order; a member without a registration stays none.
    static void InitFrameworkModules();
    // The asset-bundle manager's initialisation is done: create the entry and start the game.
    void OnABMgrInited();
    void OnABMgrInitFailed(assetbundlemanager::runtime::ResourceLoadInitError errCode);

    static engine::Routine WaitOneFrame();

    struct ModuleSlot {
        const std::type_info* type = nullptr;
        std::function<void()> create;
        bool created = false;
    };
    using ModuleSlots = std::array<ModuleSlot, kLauncherModuleCount>;
    static ModuleSlots& Slots();
    static ModuleSlot& Slot(LauncherModule member) { return Slots()[static_cast<std::size_t>(member)]; }
    static FrameworkModule* Member(LauncherModule member);

    std::unique_ptr<IGameEntry> gameEntry_;
};

}  // namespace tessaro::framework

#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/framework/FrameworkModule.h"

namespace tessaro::framework {

// The registry of framework modules: each module type at most once, stepped every frame in
// registration order. A module that throws in a step ends that pass (the modules after it wait for
// the next) and the error reaches the caller. Main thread only.
class FrameworkEntry {
public:
    FrameworkEntry() = delete;

    // The registered module whose exact type is T (a subclass does not count); created, registered
    // and initialised on first use, also after `ShutDown`, also during a quit.
    template <class T>
    requires std::derived_from<T, FrameworkModule> && std::default_initializable<T>
    static T& GetModule() {
        if (FrameworkModule* registered = Find(typeid(T))) return static_cast<T&>(*registered);
        return CreateModule<T>();
    }

    // The registered module of exactly that type, or none; never creates one.
    static FrameworkModule* Find(const std::type_info& type);

    // Modules registered during a pass are stepped in it too.
    static void Update(float elapseTime, float realElapseTime);
    static void LateUpdate();
    // Shuts every module down in registration order and forgets them all, even when one fails; the
    // first error is thrown on afterwards. A module created by another's `Shutdown` is kept.
    static void ShutDown();

    // Forgets every module without shutting it down.
    static void ResetForTesting();

private:
    template <class T>
    static T& CreateModule() {
        auto created = std::make_unique<T>();
        T& module = *created;
        Modules().push_back(std::move(created));
        static_cast<FrameworkModule&>(module).Init();
        return module;
    }

    using ModuleList = std::vector<std::unique_ptr<FrameworkModule>>;
    static ModuleList& Modules();
};

}  // namespace tessaro::framework

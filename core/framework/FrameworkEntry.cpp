/*
 * Owns the framework modules in one process-wide registry and drives their frame steps and
 * shutdown. The two frame steps walk the live list through a shared helper, while shutting down
 * first takes the whole list out and then calls each module. Both count as passes, and modules
 * removed during a pass are destroyed only when the outermost one ends.
 */
#include "core/framework/FrameworkEntry.h"

#include <exception>
#include <utility>

#include "platform/engine/MainThread.h"

namespace tessaro::framework {

namespace {

constexpr std::size_t kInitialRoom = 16;

struct Registry {
    std::vector<std::unique_ptr<FrameworkModule>> modules;
    // Modules shut down while a pass runs are kept until it ends: one of them may be the caller.
    std::vector<std::unique_ptr<FrameworkModule>> retired;
    // Passes nest when a module's step calls `ShutDown`: the depth goes 1, 2, 1, 0, and only 0
    // frees the retired modules.
    int passDepth = 0;
    Registry() { modules.reserve(kInitialRoom); }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

class PassScope {
public:
    PassScope() { ++TheRegistry().passDepth; }
    // As a destructor it also runs when a step throws, so the depth stays balanced.
    ~PassScope() {
        Registry& registry = TheRegistry();
        if (--registry.passDepth == 0) registry.retired.clear();
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
};

// By index, re-reading the count: a step may register modules or shut the registry down.
template <class Step>
void ForEachModule(Step&& step) {
    const PassScope scope;
    auto& modules = TheRegistry().modules;
    // Registering a module may reallocate the vector, which would invalidate iterators; the module
    // being stepped stays put because the vector holds only pointers.
    for (std::size_t i = 0; i < modules.size(); ++i) step(*modules[i]);
}

}  // namespace

FrameworkEntry::ModuleList& FrameworkEntry::Modules() { return TheRegistry().modules; }

FrameworkModule* FrameworkEntry::Find(const std::type_info& type) {
    BINGO_MAIN_THREAD_ONLY("FrameworkEntry");
    for (const auto& module : Modules()) {
        // `typeid` on a reference to a polymorphic object gives its dynamic type, which makes the
        // match exact.
        const FrameworkModule& registered = *module;
        if (typeid(registered) == type) return module.get();
    }
    return nullptr;
}

void FrameworkEntry::Update(float elapseTime, float realElapseTime) {
    BINGO_MAIN_THREAD_ONLY("FrameworkEntry");
    ForEachModule([=](FrameworkModule& module) { module.Update(elapseTime, realElapseTime); });
}

void FrameworkEntry::LateUpdate() {
    BINGO_MAIN_THREAD_ONLY("FrameworkEntry");
    ForEachModule([](FrameworkModule& module) { module.LateUpdate(); });
}

void FrameworkEntry::ShutDown() {
    BINGO_MAIN_THREAD_ONLY("FrameworkEntry");
    Registry& registry = TheRegistry();
    // The registry is empty before the first `Shutdown` runs, so a module created from there joins
    // the new list and is not visited by this loop.
    ModuleList leaving = std::exchange(registry.modules, {});
    registry.modules.reserve(kInitialRoom);
    std::exception_ptr firstError;
    {
        const PassScope scope;
        for (const auto& module : leaving) {
            try {
                module->Shutdown();
            } catch (...) {
                if (!firstError) firstError = std::current_exception();
            }
        }
        // Done inside the scope: called on its own, the modules are freed as the scope closes;
        // called from a step, they live until that step's pass ends.
        for (auto& module : leaving) registry.retired.push_back(std::move(module));
    }
    if (firstError) std::rethrow_exception(firstError);
}

void FrameworkEntry::ResetForTesting() {
    Registry& registry = TheRegistry();
    registry.modules.clear();
    registry.retired.clear();
    registry.passDepth = 0;
}

}  // namespace tessaro::framework

#include "core/resourcepools/ResourcePool.h"

#include <algorithm>
#include <atomic>

namespace tessaro::core::resourcepools {

namespace {

// False once the registry is destroyed at exit: pools held by statics destroyed after it (a singleton
// made before its first pool) have nothing left to leave. Constant-initialised, so never destroyed.
constinit std::atomic<bool> registryAlive{false};

struct Registry {
    Registry() { registryAlive.store(true); }
    ~Registry() { registryAlive.store(false); }
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Recursive: a pool's clearing may create or destroy pools, and a switch clears them all.
    engine::RecursiveMutex lock;
    std::vector<ResourcePool<>*> pools BINGO_GUARDED_BY(lock);
    std::atomic<bool> enabled{true};
    engine::Mutex eventLock;
    bingo::Delegate<> clearingAll BINGO_GUARDED_BY(eventLock);
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

ResourcePool<void>::~ResourcePool() { UnRegister(this); }

bool ResourcePool<void>::Enabled() { return TheRegistry().enabled.load(); }

void ResourcePool<void>::SetEnabled(bool enabled) {
    Registry& registry = TheRegistry();
    const engine::RecursiveMutexLock lock(registry.lock);
    if (registry.enabled.load() == enabled) return;
    ClearAll();
    registry.enabled.store(enabled);
}

void ResourcePool<void>::AddClearingAll(ClearingAllHandler handler) {
    Registry& registry = TheRegistry();
    const engine::MutexLock lock(registry.eventLock);
    registry.clearingAll.Add(std::move(handler));
}

bool ResourcePool<void>::RemoveClearingAll(const ClearingAllHandler& handler) {
    Registry& registry = TheRegistry();
    const engine::MutexLock lock(registry.eventLock);
    return registry.clearingAll.Remove(handler);
}

void ResourcePool<void>::Register(ResourcePool* pool) {
    if (pool == nullptr) return;
    Registry& registry = TheRegistry();
    const engine::RecursiveMutexLock lock(registry.lock);
    registry.pools.push_back(pool);
}

void ResourcePool<void>::UnRegister(ResourcePool* pool) {
    if (!registryAlive.load()) return;
    Registry& registry = TheRegistry();
    const engine::RecursiveMutexLock lock(registry.lock);
    std::erase(registry.pools, pool);
}

void ResourcePool<void>::ClearAll() {
    Registry& registry = TheRegistry();
    const engine::RecursiveMutexLock lock(registry.lock);
    OnClearingAll();
    // By index: a pool's clearing may create or destroy pools on this thread.
    for (std::size_t i = 0; i < registry.pools.size(); ++i) registry.pools[i]->Clear();
}

void ResourcePool<void>::OnClearingAll() {
    Registry& registry = TheRegistry();
    bingo::Delegate<> handlers;
    {
        const engine::MutexLock lock(registry.eventLock);
        handlers = registry.clearingAll;
    }
    handlers.Invoke();
}

void ResourcePool<void>::ResetForTesting() {
    Registry& registry = TheRegistry();
    const engine::RecursiveMutexLock lock(registry.lock);
    registry.enabled.store(true);
    const engine::MutexLock eventLock(registry.eventLock);
    registry.clearingAll.Clear();
}

}  // namespace tessaro::core::resourcepools

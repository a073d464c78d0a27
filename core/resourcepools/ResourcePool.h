#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ArgumentNullError.h"
#include "core/Delegate.h"
#include "core/TextFormat.h"
#include "core/TypeName.h"
#include "core/collections/FastStack.h"
#include "platform/engine/Mutex.h"

namespace tessaro::core::resourcepools {

template <class T = void>
class ResourcePool;

// The registry of every pool and the global pooling switch (`ResourcePool<>`). Pools register when
// they are built and unregister when they are destroyed. `Register`, `UnRegister` and `ClearAll`
// take the registry lock, which is re-entrant so that a `ClearingAll` handler may create or clear
// pools; `ClearAll` takes each pool's lock inside it (registry first, then pool).
template <>
class ResourcePool<void> {
public:
    using ClearingAllHandler = bingo::Handler<>;

    ResourcePool(const ResourcePool&) = delete;
    ResourcePool& operator=(const ResourcePool&) = delete;
    virtual ~ResourcePool();

    // Drops every kept object; the dropped objects get no callback.
    virtual void Clear() = 0;

    static bool Enabled();
    // A change first clears every pool, then takes effect. While disabled, every pool is a plain
    // factory: `Obtain` always creates and `Recycle` drops.
    static void SetEnabled(bool enabled);

    // Handlers of `ClearingAll` run at the start of every `ClearAll`. Adding and removing are atomic.
    static void AddClearingAll(ClearingAllHandler handler);
    static bool RemoveClearingAll(const ClearingAllHandler& handler);

    static void Register(ResourcePool* pool);
    static void UnRegister(ResourcePool* pool);
    // Raises `ClearingAll`, then clears every registered pool in registration order.
    static void ClearAll();

    // Pooling back on and no `ClearingAll` handlers (pools unregister themselves).
    static void ResetForTesting();

protected:
    ResourcePool() = default;
    static void OnClearingAll();
};

// Keeps released objects of one type for reuse. Objects are shared: "the same object" is the same
// pointer. `Obtain`, `Recycle` and `Clear` may run on different threads; each takes the pool's lock
// around its stack, and the callbacks run outside it. Once an object is given to `Recycle` it belongs
// to the pool again and the caller must not use it further.
template <class T>
class ResourcePool final : public ResourcePool<void> {
public:
    using Item = std::shared_ptr<T>;
    using CreateCallback = std::function<Item()>;
    using ItemCallback = std::function<void(T&)>;

    // `create` is required; `initialize` runs on every object handed out, `uninitialize` on every
    // object taken back.
    explicit ResourcePool(CreateCallback create, ItemCallback initialize = {}, ItemCallback uninitialize = {})
        : _create(std::move(create)),
          _initialize(std::move(initialize)),
          _uninitialize(std::move(uninitialize)) {
        if (!_create) throw bingo::ArgumentNullError("create");
        // Last, so that `ClearAll` on another thread never sees a pool half built.
        Register(this);
    }
    ~ResourcePool() override { UnRegister(this); }

    Item Obtain() {
        Item item;
        if (Enabled()) {
            ::engine::MutexLock lock(_mutex);
            item = _stack.Pop();
        }
        if (!item) item = _create();
        if (!item) throw std::logic_error("ResourcePool: create returned no object");
        if (_initialize) _initialize(*item);
        return item;
    }

    // None is ignored. An object already kept is kept once.
    void Recycle(Item item) {
        if (!item) return;
        if (_uninitialize) _uninitialize(*item);
        ::engine::MutexLock lock(_mutex);
        if (Enabled() && !_stack.Contains(item)) _stack.Push(std::move(item));
    }

    void Clear() override {
        // The objects are released outside the lock: a destructor may recycle into this pool.
        std::vector<Item> dropped;
        ::engine::MutexLock lock(_mutex);
        dropped.reserve(static_cast<std::size_t>(_stack.Count()));
        while (_stack.Count() > 0) dropped.push_back(_stack.Pop());
    }

    std::int32_t Count() const {
        ::engine::MutexLock lock(_mutex);
        return _stack.Count();
    }

    std::string ToString() const {
        return bingo::TextFormat::Format("{0} cache count : {1}", TypeName(), Count());
    }

private:
    static std::string TypeName() {
        if constexpr (bingo::NamedType<T>) {
            return "ResourcePool<" + std::string(bingo::TypeNameOf<T>()) + ">";
        } else {
            return "ResourcePool";
        }
    }

    mutable ::engine::Mutex _mutex;
    collections::FastStack<Item> _stack BINGO_GUARDED_BY(_mutex);
    CreateCallback _create;
    ItemCallback _initialize;
    ItemCallback _uninitialize;
};

}  // namespace tessaro::core::resourcepools

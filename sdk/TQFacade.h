#pragma once

#include <memory>

#include "platform/engine/Mutex.h"

namespace tessaro {

// The lazily created, process-wide instance of an SDK facade:
//
//   class TQAdjust : public TQFacade<TQAdjust> { ... };
//   TQAdjust::Instance().trackEvent(token);
//
// Creation is guarded by the facade's own lock. Tests drop the instance between runs, since some
// facades hold scene objects of the engine that created them.
template <class T>
class TQFacade {
public:
    static T& Instance() {
        Slot& slot = GetSlot();
        engine::MutexLock lock(slot.mutex);
        if (!slot.instance) slot.instance = std::make_unique<T>();
        return *slot.instance;
    }
    // Whether the instance exists, without creating it.
    static bool HasInstance() {
        Slot& slot = GetSlot();
        engine::MutexLock lock(slot.mutex);
        return slot.instance != nullptr;
    }
    static void ResetForTesting() {
        std::unique_ptr<T> dropped;
        Slot& slot = GetSlot();
        engine::MutexLock lock(slot.mutex);
        dropped = std::move(slot.instance);
    }

protected:
    TQFacade() = default;
    ~TQFacade() = default;

private:
    struct Slot {
        engine::Mutex mutex;
        std::unique_ptr<T> instance BINGO_GUARDED_BY(mutex);
    };
    static Slot& GetSlot() {
        static Slot slot;
        return slot;
    }
};

}  // namespace tessaro

#pragma once

#include <atomic>
#include <string>

#include "core/TypeName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mutex.h"

namespace bingo {

// A process-wide scene component. `Instance()` answers the component found among the active scene
// objects, or one created on a new object named "<full type name> (Singleton)" that is kept across
// scene loads. Once the app quits or any T component is destroyed, it answers null for the rest of
// the process, and callers must expect that. A component found in the scene belongs to its scene and
// is not kept across loads: the next scene load ends it and latches the shutdown.
//
// T names itself with `kTypeName` and `kFullTypeName`. A T that overrides `OnQuit` or `OnDestroyed`
// calls the base's as well. The first call must come from the main thread, which alone may create
// scene objects.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        Statics& statics = State();
        if (statics.shuttingDown.load()) return nullptr;
        // Recursive: T's creation notification may itself ask for the instance.
        const engine::RecursiveMutexLock lock(statics.lock);
        if (statics.instance.Get() == nullptr) statics.instance = FindOrCreate();
        return statics.instance.Get();
    }

    static void ResetForTesting() {
        Statics& statics = State();
        const engine::RecursiveMutexLock lock(statics.lock);
        statics.shuttingDown.store(false);
        statics.instance.Reset();
    }

protected:
    void OnQuit() override { State().shuttingDown.store(true); }
    void OnDestroyed() override { State().shuttingDown.store(true); }

private:
    struct Statics {
        std::atomic<bool> shuttingDown{false};
        engine::RecursiveMutex lock;
        engine::Weak<T> instance BINGO_GUARDED_BY(lock);
    };
    static Statics& State() {
        static Statics statics;
        return statics;
    }

    static T* FindOrCreate() {
        engine::Engine& engine = engine::Engine::Current();
        if (T* found = engine.FindFirst<T>()) return found;
        engine::GameObject& object = engine.CreateObject(std::string(FullTypeNameOf<T>()) + " (Singleton)");
        T& created = object.AddComponent<T>();
        object.KeepAcrossLoads();
        return &created;
    }
};

}  // namespace bingo

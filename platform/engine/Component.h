#pragma once

#include <cstddef>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class Engine;
class GameObject;

// Behaviour attached to a scene object. The engine calls the notifications below; an error thrown by
// one is reported on the console and ends only that notification.
class Component : public Object {
public:
    GameObject& GetGameObject() const { return *object_; }
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs the routine's body at once up to its first wait. The routine ends with this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroyed() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class ComponentList;
    GameObject* object_ = nullptr;
    std::size_t slot_ = static_cast<std::size_t>(-1);  // place in the engine's list
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not
};

}  // namespace engine

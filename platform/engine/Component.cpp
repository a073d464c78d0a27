/*
 * Forwards a component's enabling and routines to its engine, reached through the owning object,
 * and keeps the engine's component list in step.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace engine {

Engine& Component::GetEngine() const { return object_->GetEngine(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ == nullptr) return;
    // The list's cached state must be right before the notification, which may start a pass.
    GetEngine().components_.Refresh(*this);
    if (object_->ActiveInHierarchy()) GetEngine().NotifyActivation(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ != nullptr && !IsDestroyed() && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineHandle(GetEngine().Routines().Start(std::move(routine), this));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // Handles of finished routines or of another component's routines are ignored.
    if (const auto state = handle.State().lock(); state && state->owner.Get() == this) {
        GetEngine().Routines().Stop(*state);
    }
}

void Component::StopAllRoutines() { GetEngine().Routines().StopAllOf(this); }

}  // namespace engine

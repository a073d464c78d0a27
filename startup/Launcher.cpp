/*
 * Ties the lifetime of `GameEntity` to this component; the null checks cover notifications that
 * arrive before `OnStart` or after `OnDestroyed`.
 */
#include "startup/Launcher.h"

#include "platform/engine/GameObject.h"

namespace bingo {

void Launcher::OnCreate() { GetGameObject().KeepAcrossLoads(); }

void Launcher::OnStart() {
    entity_ = std::make_unique<GameEntity>(*this);
    StartRoutine(entity_->StartRoutine());
}

void Launcher::OnUpdate() {
    if (entity_) entity_->Update();
}

void Launcher::OnLateUpdate() {
    if (entity_) entity_->LateUpdate();
}

void Launcher::OnFixedUpdate() {
    if (entity_) entity_->FixedUpdate();
}

void Launcher::OnPause(bool paused) {
    if (entity_) entity_->OnApplicationPause(paused);
}

void Launcher::OnFocus(bool focused) {
    if (entity_) entity_->OnApplicationFocus(focused);
}

void Launcher::OnQuit() {
    if (entity_) entity_->OnApplicationQuit();
}

void Launcher::OnDestroyed() {
    // Stopped before the entity goes, because the routine begun in `OnStart` belongs to it and
    // must not resume afterwards.
    StopAllRoutines();
    entity_.reset();
}

}  // namespace bingo

#pragma once

#include <memory>

#include "hub/GameEntity.h"
#include "platform/engine/Component.h"

namespace bingo {

// The shell's one scene component: keeps its object across scene loads, creates the shell root when
// it starts, and forwards every notification to it.
class Launcher final : public engine::Component {
public:
    GameEntity* Entity() const { return entity_.get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<GameEntity> entity_;
};

}  // namespace bingo

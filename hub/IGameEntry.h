#pragma once

#include "platform/engine/Routine.h"

namespace bingo {

// The contract of the game module's entry object ("Game.GameEntry"), in slot order.
class IGameEntry {
public:
    virtual ~IGameEntry() = default;
    // The start routine, run on the hub's routine host at the hand-over.
    virtual engine::Routine Start() = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
    virtual void FixedUpdate() = 0;
    // True when the app goes to the background.
    virtual void OnApplicationPause(bool pauseStatus) = 0;
    // True when the app gains focus.
    virtual void OnApplicationFocus(bool hasFocus) = 0;
    virtual void QuitGame() = 0;
};

}  // namespace bingo

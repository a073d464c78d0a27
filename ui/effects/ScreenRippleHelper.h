#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"

namespace bingo {

class ScreenRipples;

// Emits one ripple of the main camera's `ScreenRipples` while it is enabled: it takes a slot when
// enabled, feeds it every frame, and frees it when disabled. Its fields are set on the scene object
// (and animated from outside). The ripple's centre is where the object shows on the screen.
class ScreenRippleHelper final : public engine::Component {
public:
    float Distance = 0.0F;
    float Intensity = 3.0F;
    float Width = 0.001F;
    float RippleNum = 1.0F;
    float Offset = 0.0F;
    bool NeedUpdatePos = false;

    int Index() const { return index_; }
    bool IsAvailable() const { return isAvailable_; }
    void SetIsAvailable(bool available) { isAvailable_ = available; }
    bool IsEnable() const { return isEnable_; }
    void SetIsEnable(bool enable) { isEnable_ = enable; }
    float Timer() const { return timer_; }
    // The main camera's effect, looked up once while none is cached; null when there is none.
    ScreenRipples* Manager();

    // Feeds the slot: the timer, the fields kept within their ranges, the position, then the values.
    void OnParamChange();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { OnParamChange(); }

private:
    // The object's position on the screen in pixels.
    engine::Vector2 ScreenPosition() const;

    engine::Weak<ScreenRipples> _manager;
    int index_ = -1;
    bool isAvailable_ = true;
    bool isEnable_ = false;
    float timer_ = 0.0F;
    engine::Vector2 startPos_;
};

}  // namespace bingo

#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/ui/BaseEventData.h"
#include "platform/ui/RaycastResult.h"

namespace engine::ui {

class Camera;

// A pointer event: where the pointer is and was pressed, which button, and what it pressed.
class PointerEventData final : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    using BaseEventData::BaseEventData;

    Vector2 position;
    Vector2 pressPosition;
    InputButton button = InputButton::Left;
    int clickCount = 0;
    bool eligibleForClick = false;
    // The object that took the press (the one that received the pointer-down, else the click handler).
    Weak<GameObject> pointerPress;
    // The object that was under the pointer at the press.
    Weak<GameObject> rawPointerPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // The camera through which the press was seen (null for an overlay canvas).
    Camera* PressEventCamera() const { return pointerPressRaycast.eventCamera.Get(); }
};

}  // namespace engine::ui

#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

namespace engine::ui {

// Turns pointer presses and releases into UI events: a ray cast finds the elements under the
// pointer, the topmost one's handlers (or its parents') get pointer-down, pointer-up and click, and
// the pressed selectable becomes the selection. The current event system reads the engine's pointer
// input every frame; tests and the program can also press and release directly.
class EventSystem final : public Component {
public:
    using InputButton = PointerEventData::InputButton;

    // The first active, enabled event system of the running engine, or null.
    static EventSystem* Current();

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old selection and selects `selected` (null: nothing); a change asked for while
    // one is being made is ignored.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* eventData = nullptr);

    // Every UI element under the pointer of `eventData`, topmost first: by canvas sorting order, then
    // by drawing order. Only graphics that take ray casts, on canvases with a `GraphicRaycaster`.
    std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;

    void PointerPress(Vector2 position, InputButton button = InputButton::Left);
    void PointerRelease(Vector2 position);
    // A press and a release at the same point.
    void Click(Vector2 position, InputButton button = InputButton::Left);
    bool IsPointerPressed() const { return pressed_ != nullptr; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void SendMouseDown(Vector2 position) const;
    static RaycastResult First(const std::vector<RaycastResult>& hits);

    Weak<GameObject> selected_;
    bool selecting_ = false;
    std::unique_ptr<PointerEventData> pressed_;
};

}  // namespace engine::ui

/*
 * Tracks one pointer and one selected object and turns presses and releases into handler calls.
 * OnUpdate passes the engine's pointer events to PointerPress, which ray casts, clears an outdated
 * selection, sends pointer-down and keeps the event data in pressed_. PointerRelease takes that
 * same data back, sends pointer-up and, after a second ray cast, possibly a click. Colliders are a
 * separate path: SendMouseDown tests rectangles alone and needs no canvas. Both paths rely on the
 * depth-first order of Hierarchy::Scene.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Hierarchy.h"
#include "platform/ui/IDeselectHandler.h"
#include "platform/ui/IMouseDownHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/ISelectHandler.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {

// The canvas whose raycaster decides whether a graphic takes ray casts, or null.
const Canvas* RaycastCanvasOf(const GameObject& object) {
    const Canvas* canvas = Canvas::CanvasOf(object);
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) return nullptr;
    const auto* raycaster = canvas->GetGameObject().GetComponent<GraphicRaycaster>();
    // Enabled() is enough for the raycaster: it sits on the canvas's object, which the check above
    // has found active.
    return raycaster != nullptr && raycaster->Enabled() ? canvas : nullptr;
}

}  // namespace

EventSystem* EventSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return nullptr;
    for (GameObject* object : Hierarchy::Scene(false)) {
        for (EventSystem* system : object->GetComponents<EventSystem>()) {
            // The walk leaves out inactive objects, so only the component's own switch remains to
            // be tested.
            if (system->Enabled()) return system;
        }
    }
    return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* eventData) {
    // The flag stops a handler from starting a second change inside this one. Selecting the same
    // object again sends no events.
    if (selecting_ || selected == selected_.Get()) return;
    selecting_ = true;
    BaseEventData fallback(this);
    BaseEventData& data = eventData != nullptr ? *eventData : fallback;
    // Runs while selected_ still holds the old object; OnSelect below already sees the new one.
    ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(),
                                             [&](IDeselectHandler& h) { h.OnDeselect(data); });
    selected_ = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& eventData) const {
    std::vector<RaycastResult> hits;
    int depth = 0;
    for (GameObject* object : Hierarchy::Scene(false)) {
        // Counts every object visited, with or without graphics, so a higher depth means drawn
        // later. Graphics on one object share a depth.
        ++depth;
        for (Graphic* graphic : object->GetComponents<Graphic>()) {
            if (!graphic->Enabled() || !graphic->raycastTarget) continue;
            const Canvas* canvas = RaycastCanvasOf(*object);
            if (canvas == nullptr || !graphic->Raycast(eventData.position)) continue;
            RaycastResult hit;
            hit.gameObject = object;
            hit.graphic = graphic;
            hit.eventCamera = canvas->EventCamera();
            hit.sortingOrder = canvas->EffectiveSortingOrder();
            hit.depth = depth;
            hit.screenPosition = eventData.position;
            hits.push_back(std::move(hit));
        }
    }
    // Sorting order outranks depth: a hit with order 5 and depth 3 comes before one with order 0
    // and depth 9. The stable sort keeps graphics of one object in component order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    PointerEventData data;  // a query: no event is sent
    data.position = screenPosition;
    return RaycastAll(data);
}

RaycastResult EventSystem::First(const std::vector<RaycastResult>& hits) {
    return hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::PointerPress(Vector2 position, InputButton button) {
    if (pressed_) PointerRelease(position);  // one pointer: a new press ends the old one
    auto data = std::make_unique<PointerEventData>(this);
    data->position = position;
    data->pressPosition = position;
    data->button = button;
    data->pointerCurrentRaycast = First(RaycastAll(*data));
    data->pointerPressRaycast = data->pointerCurrentRaycast;
    GameObject* over = data->pointerCurrentRaycast.gameObject.Get();

    // Pressing outside the selection deselects it.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.Get())
        SetSelectedGameObject(nullptr, data.get());

    // Sent after the deselection above, so an object that selects itself on pointer-down keeps its
    // selection.
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(*data); });
    // An element that handles clicks but not pointer-down still has to be remembered, or the
    // release would find nothing to click.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    data->pointerPress = pressed;
    data->rawPointerPress = over;
    data->eligibleForClick = true;
    data->clickCount = 1;
    // Stored only now, so IsPointerPressed() turns true after the pointer-down handlers and before
    // the mouse-down ones.
    pressed_ = std::move(data);
    SendMouseDown(position);
}

void EventSystem::PointerRelease(Vector2 position) {
    if (!pressed_) return;
    // Emptying pressed_ first means that a handler that calls PointerRelease again finds no press
    // to end.
    const std::unique_ptr<PointerEventData> data = std::move(pressed_);
    data->position = position;
    GameObject* pressed = data->pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(*data); });
    data->pointerCurrentRaycast = First(RaycastAll(*data));
    GameObject* over = data->pointerCurrentRaycast.gameObject.Get();
    // Compares handlers, not the graphics hit: pressing a button's label and releasing on its
    // background still clicks, while releasing outside the button does not.
    if (pressed != nullptr && data->eligibleForClick &&
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(over) == pressed) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(*data); });
    }
}

void EventSystem::Click(Vector2 position, InputButton button) {
    PointerPress(position, button);
    PointerRelease(position);
}

void EventSystem::SendMouseDown(Vector2 position) const {
    // The topmost collider under the pointer, in drawing order.
    const auto objects = Hierarchy::Scene(false);
    // Parents precede children in the list, so walking it backwards meets the topmost object
    // first.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const auto* collider = (*it)->GetComponent<Collider>();
        const auto* rect = (*it)->GetComponent<RectTransform>();
        if (collider == nullptr || !collider->Enabled() || rect == nullptr ||
            !rect->ContainsScreenPoint(position)) {
            continue;
        }
        ExecuteEvents::Execute<IMouseDownHandler>(*it, [](IMouseDownHandler& h) { h.OnMouseDown(); });
        // The topmost collider ends the search even if its object has no mouse-down handler.
        return;
    }
}

void EventSystem::OnUpdate() {
    // With several event systems enabled, only the first handles input, so no event is sent twice.
    if (Current() != this) return;
    for (const Input::PointerEvent& event : GetEngine().GetInput().PointerEvents()) {
        if (event.kind == Input::PointerEvent::Kind::Press) {
            PointerPress(event.position);
        } else {
            PointerRelease(event.position);
        }
    }
}

void EventSystem::OnDisable() {
    // Drops a press in progress without pointer-up or click; the selection, by contrast, gets its
    // OnDeselect.
    pressed_.reset();
    SetSelectedGameObject(nullptr);
}

}  // namespace engine::ui

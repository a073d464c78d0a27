/*
 * Queues key and pointer events and applies them in BeginFrame, so the key and pointer state that
 * the getters report changes only there.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace engine {

void Input::PressKey(KeyCode key) { queuedKeys_.push_back({key, true}); }
void Input::ReleaseKey(KeyCode key) { queuedKeys_.push_back({key, false}); }
void Input::PressPointer(Vector2 position) {
    queuedPointer_.push_back({PointerEvent::Kind::Press, position});
}
void Input::ReleasePointer(Vector2 position) {
    queuedPointer_.push_back({PointerEvent::Kind::Release, position});
}

bool Input::GetPointerDown() const {
    return std::ranges::any_of(pointerThisFrame_,
                               [](const PointerEvent& e) { return e.kind == PointerEvent::Kind::Press; });
}

bool Input::GetPointerUp() const {
    return std::ranges::any_of(pointerThisFrame_,
                               [](const PointerEvent& e) { return e.kind == PointerEvent::Kind::Release; });
}

void Input::BeginFrame() {
    downThisFrame_.clear();
    upThisFrame_.clear();
    // Events are replayed in order: a press and release queued together leave the key up, yet it
    // counts as both down and up this frame.
    for (const KeyEvent& event : queuedKeys_) {
        if (event.down) {
            // A key that is already held does not go down again.
            if (held_.insert(event.key).second) downThisFrame_.insert(event.key);
        } else if (held_.erase(event.key) > 0) {
            // Reached only if the key was held, so a stray release reports nothing.
            upThisFrame_.insert(event.key);
        }
    }
    queuedKeys_.clear();

    pointerThisFrame_ = std::move(queuedPointer_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    queuedPointer_.clear();
    // The last event wins; a frame without events keeps the earlier position and held state.
    for (const PointerEvent& event : pointerThisFrame_) {
        pointerPosition_ = event.position;
        pointerHeld_ = event.kind == PointerEvent::Kind::Press;
    }
}

}  // namespace engine

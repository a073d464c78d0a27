#pragma once

#include <set>
#include <vector>

namespace engine {

enum class KeyCode { Escape, Return, Space, Backspace, Tab, UpArrow, DownArrow, LeftArrow, RightArrow };

struct Vector2 {
    float x = 0.0F;
    float y = 0.0F;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

// Keys and the pointer. Presses and releases made between frames take effect at the start of the next
// frame, so "went down this frame" holds for exactly one frame.
class Input {
public:
    struct PointerEvent {
        enum class Kind { Press, Release } kind;
        Vector2 position;
    };

    // Simulated device input (the program's interactive mode and tests).
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void PressPointer(Vector2 position);
    void ReleasePointer(Vector2 position);

    bool GetKeyDown(KeyCode key) const { return downThisFrame_.contains(key); }
    bool GetKeyUp(KeyCode key) const { return upThisFrame_.contains(key); }
    bool GetKey(KeyCode key) const { return held_.contains(key); }

    bool GetPointerDown() const;
    bool GetPointerUp() const;
    bool PointerHeld() const { return pointerHeld_; }
    Vector2 PointerPosition() const { return pointerPosition_; }
    // Pointer presses and releases of this frame, in order (the UI event system reads them).
    const std::vector<PointerEvent>& PointerEvents() const { return pointerThisFrame_; }

    bool MultiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

    // Called by the frame loop at the start of each frame.
    void BeginFrame();

private:
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    std::vector<KeyEvent> queuedKeys_;
    std::vector<PointerEvent> queuedPointer_;
    std::set<KeyCode> held_;
    std::set<KeyCode> downThisFrame_;
    std::set<KeyCode> upThisFrame_;
    std::vector<PointerEvent> pointerThisFrame_;
    Vector2 pointerPosition_;
    bool pointerHeld_ = false;
    bool multiTouchEnabled_ = false;
};

}  // namespace engine

/*
 * Turns one click request into pointer states, one per `Next` call, by stepping a small phase
 * machine from aim to release and back to idle.
 */
#include "platform/imgui/ScriptedPress.h"

#include <utility>

namespace engine::gui {

void ScriptedPress::Start(std::string window, float x, float y) {
    window_ = std::move(window);
    x_ = x;
    y_ = y;
    phase_ = Phase::Aim;
}

ScriptedPress::PointerInput ScriptedPress::Next() {
    PointerInput input{x_, y_, false, {}};
    switch (phase_) {
        case Phase::Idle:
            break;
        case Phase::Aim:
            input.focusWindow = window_;
            phase_ = Phase::Down;
            break;
        case Phase::Down:
            input.down = true;
            phase_ = Phase::Up;
            break;
        // `down` stays false here, which after the pressed pass is the release.
        case Phase::Up:
            phase_ = Phase::Idle;
            break;
    }
    return input;
}

}  // namespace engine::gui

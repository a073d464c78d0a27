/*
 * Advances one current state by frame time and reports when a state that does not loop ends. Play
 * resets the clock and the finished flag, and OnUpdate adds time until the length is reached.
 * Disabling resets nothing, so enabling again keeps a state already in progress.
 */
#include "platform/ui/Animator.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace engine::ui {

const Animator::State* Animator::Find(std::string_view name) const {
    for (const State& state : states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

void Animator::Play(std::string_view name) {
    if (Find(name) == nullptr) {
        GetEngine().GetConsole().Warning("Animator on '" + GetGameObject().Name() + "': state '" +
                                         std::string(name) + "' could not be found");
        return;
    }
    current_ = std::string(name);
    elapsed_ = 0.0F;
    finished_ = false;
    played_.push_back(current_);
}

float Animator::NormalizedTime() const {
    const State* state = Find(current_);
    if (state == nullptr) return 0.0F;
    // A state without length counts as complete, which also avoids dividing by zero.
    if (state->length <= 0.0F) return 1.0F;
    return elapsed_ / state->length;
}

void Animator::OnEnable() {
    if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::OnUpdate() {
    const State* state = Find(current_);
    if (state == nullptr || finished_) return;
    const FrameTime& time = GetEngine().Time();
    elapsed_ += static_cast<float>(unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    if (elapsed_ < state->length) return;
    if (state->loop) {
        // Keeps the overshoot: length 2 and elapsed 2.5 continue at 0.5.
        if (state->length > 0.0F) elapsed_ = std::fmod(elapsed_, state->length);
        return;
    }
    // Set before the event, so a listener that calls Play can clear it again. The name is copied
    // because that Play overwrites current_.
    finished_ = true;
    const std::string finished = current_;
    onStateFinished.Invoke(finished);
}

}  // namespace engine::ui

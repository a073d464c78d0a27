#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

// Plays named states. A state lasts its length (in scaled seconds, or real ones with
// `unscaledTime`); a state that does not loop reports its end once through `onStateFinished`.
class Animator final : public Component {
public:
    struct State {
        std::string name;
        float length = 0.0F;
        bool loop = false;
    };

    std::vector<State> states;
    std::string defaultState;  // played when the animator is enabled with no state playing
    bool unscaledTime = false;
    UIEvent<const std::string&> onStateFinished;

    // Starts `name` from its beginning; an unknown state is a console warning and changes nothing.
    void Play(std::string_view name);
    const std::string& CurrentState() const { return current_; }
    bool IsInState(std::string_view name) const { return current_ == name; }
    // Time in the current state over its length (past 1 once a state that does not loop is over).
    float NormalizedTime() const;
    // Every state started, in order.
    const std::vector<std::string>& PlayedStates() const { return played_; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    const State* Find(std::string_view name) const;

    std::string current_;
    float elapsed_ = 0.0F;
    bool finished_ = false;
    std::vector<std::string> played_;
};

}  // namespace engine::ui

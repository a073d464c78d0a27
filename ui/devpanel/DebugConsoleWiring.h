#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"

namespace bingo {

// The click actions that `DebugConsole::ShowDebugConsole` gave a console's buttons, kept on the console
// so that wiring it again first takes the earlier ones off: the login screen wires its console after
// every return to it, and one click must still run one action.
class DebugConsoleWiring : public engine::Component {
public:
    void Wire(engine::ui::Button& button, std::function<void()> action) {
        wired_.emplace_back(engine::Weak<engine::ui::Button>(button),
                            button.onClick.AddListener(std::move(action)));
    }
    void Clear() {
        for (auto& [button, id] : wired_) {
            if (engine::ui::Button* target = button.Get()) target->onClick.RemoveListener(id);
        }
        wired_.clear();
    }

private:
    std::vector<std::pair<engine::Weak<engine::ui::Button>, engine::ui::UIEvent<>::ListenerId>> wired_;
};

}  // namespace bingo

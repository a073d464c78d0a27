#pragma once

#include <string>

#include "core/Delegate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/InputField.h"

namespace bingo {

// On an input field of the debug console: reports each finished edit to the game module's
// subscribers. It attaches itself only in developer builds and when the game module picks the input
// up (or gives no answer).
class DebugConsoleInputHelper final : public engine::Component {
public:
    engine::Weak<engine::ui::InputField> inputField;

    static Delegate<engine::ui::InputField&, const std::string&>& OnInputEndEdit();
    // The last helper that attached itself, or null.
    static DebugConsoleInputHelper* Instance();
    static void ResetForTesting();

protected:
    void OnCreate() override;
};

}  // namespace bingo

#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

// Watches what its object shows: at the end of every frame in which the visible tree below it
// (`VisibleTree::Render`) has changed, `onChanged` receives the new rendering. The program prints
// screen changes with it.
class VisibleTreeMonitor final : public Component {
public:
    UIEvent<const std::string&> onChanged;

    const std::string& Last() const { return last_; }

protected:
    void OnLateUpdate() override;

private:
    std::string last_;
};

}  // namespace engine::ui

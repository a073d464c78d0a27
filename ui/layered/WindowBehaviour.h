#pragma once

#include "platform/engine/Component.h"

namespace tessaro::framework::ui {

// A component whose per-frame notification arrives as `EveryFrame`, which leaves the name
// `OnUpdate` free for a window's own per-frame event.
class WindowBehaviour : public engine::Component {
protected:
    virtual void EveryFrame() = 0;

private:
    void OnUpdate() final { EveryFrame(); }
};

}  // namespace tessaro::framework::ui

#pragma once

#include <memory>
#include <string>

#include "platform/ui/Template.h"

namespace tessaro::framework::ui {

// A window template cached by the layered UI manager.
struct UIPrefabData {
    std::string Name;  // the window name it was opened with
    std::string Path;  // where it was loaded from, and is released by
    std::shared_ptr<const engine::ui::Template> Prefab;
};

}  // namespace tessaro::framework::ui

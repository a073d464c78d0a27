#pragma once

#include <string>

#include "platform/engine/GameObject.h"

namespace engine::ui {

// What a player would see, as text: one line per active object, indented by depth, with what its
// enabled components show:
//
//   window_common_Board(Clone)
//     root
//       tmpTitle: text "Network error"
//       btn1: button
//         tmpBtnText1: text "Retry"
//       progress: image "bar" fill 0.30
//
// Texts appear as shown (markup removed, a line break as \n, quotes escaped; empty texts are left
// out), buttons as "button" or "button (disabled)", toggles as "toggle on" or "toggle off", input
// fields with their text, images with their sprite and, when filled, their fill.
class VisibleTree {
public:
    static std::string Render(const GameObject& root);
    // Every top-level object of the running engine.
    static std::string RenderScene();
};

}  // namespace engine::ui

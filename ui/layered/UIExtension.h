#pragma once

namespace engine {
class GameObject;
namespace ui {
class Text;
class Button;
}  // namespace ui
}  // namespace engine

namespace tessaro::framework::ui {

// Lookups for window scripts.
class UIExtension {
public:
    UIExtension() = delete;

    // The object's own text or button component; none for no object or no such component.
    static engine::ui::Text* GetText(const engine::GameObject* transform);
    static engine::ui::Button* GetButton(const engine::GameObject* transform);
};

}  // namespace tessaro::framework::ui

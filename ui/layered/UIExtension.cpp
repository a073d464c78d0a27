/*
 * Fetches a text or button component from an object, testing for null first so that a failed
 * object lookup can be passed straight in and gives null.
 */
#include "ui/layered/UIExtension.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tessaro::framework::ui {

engine::ui::Text* UIExtension::GetText(const engine::GameObject* transform) {
    return transform != nullptr ? transform->GetComponent<engine::ui::Text>() : nullptr;
}

engine::ui::Button* UIExtension::GetButton(const engine::GameObject* transform) {
    return transform != nullptr ? transform->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace tessaro::framework::ui

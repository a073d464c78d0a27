/*
 * Holds the text of an entry field and moves it through one path: SetText, Type and Backspace all
 * end in Store, which applies the limit, refreshes the label and placeholder, and then notifies.
 * Focus gates the keyboard side, so Type, Backspace and OnUpdate do nothing until a left click or
 * a selection has set focused_. Deselecting, disabling and the return key all end the edit through
 * DeactivateInputField.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Utf8.h"

namespace engine::ui {

namespace {

std::string Limited(std::string text, int limit) {
    if (limit <= 0) return text;
    // The limit counts decoded characters, not bytes, so a cut cannot split a multi-byte UTF-8
    // sequence.
    const std::u32string characters = Utf8::Decode(text);
    if (characters.size() <= static_cast<std::size_t>(limit)) return text;
    return Utf8::Encode(std::u32string_view(characters).substr(0, static_cast<std::size_t>(limit)));
}

}  // namespace

void InputField::SetText(std::string text) { Store(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Store(std::move(text), false); }

void InputField::Store(std::string text, bool notify) {
    text = Limited(std::move(text), characterLimit);
    // Compared after the cut, so typing into a full field fires no event.
    if (text == text_) return;
    text_ = std::move(text);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Text* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) label->SetText(text_);
    if (Text* placeholder = placeholder_.Get()) placeholder->GetGameObject().SetActive(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again does not fire
    // onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Type(std::string_view characters) {
    if (!focused_ || !IsInteractable()) return;
    SetText(text_ + std::string(characters));
}

void InputField::Backspace() {
    if (!focused_ || !IsInteractable() || text_.empty()) return;
    std::u32string characters = Utf8::Decode(text_);
    characters.pop_back();
    SetText(Utf8::Encode(characters));
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    UpdateLabel();
}

void InputField::OnUpdate() {
    if (!focused_) return;
    const Input& input = GetEngine().GetInput();
    // Backspace runs first, so when both keys go down in one frame onEndEdit receives the
    // shortened text.
    if (input.GetKeyDown(KeyCode::Backspace)) Backspace();
    if (input.GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine::ui

#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace engine::ui {

// A text entry. It edits while it is the selection (focused): typed characters are appended, the
// back key of a keyboard removes the last one, the return key ends the edit. Every change of the
// text fires `onValueChanged`; losing the focus fires `onEndEdit`. The text shows in
// `textComponent`, and `placeholder` shows while the text is empty.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    int characterLimit = 0;  // in characters; 0 for none

    const std::string& GetText() const { return text_; }
    // Fires `onValueChanged` when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Text* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Text* placeholder);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit: fires `onEndEdit` when the field was focused.
    void DeactivateInputField();
    // Appends what was typed (while focused and interactable), within the character limit.
    void Type(std::string_view characters);
    void Backspace();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Store(std::string text, bool notify);
    void UpdateLabel();

    std::string text_;
    Weak<Text> textComponent_;
    Weak<Text> placeholder_;
    bool focused_ = false;
};

}  // namespace engine::ui

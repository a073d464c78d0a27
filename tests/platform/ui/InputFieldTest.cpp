/*
 * Edits an input field by code, by typing and by keyboard, and checks which notifications come
 * out. The fixture writes value changes and edit ends into one log, so the tests can check their
 * order as well as their number. Clicking the field at the screen's centre starts an edit;
 * clicking elsewhere or pressing Return ends it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using bingo::testing::UiFixture;
using engine::ui::InputField;

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        // The field finds its label and its hint by child name, so the names in "textComponent"
        // and "placeholder" must match those of the children.
        auto& object = Make(R"({"name": "inputQpid", "rect": {"size": [300, 60]}, "components": [
            {"type": "Image"}, {"type": "InputField", "textComponent": "label", "placeholder": "hint", "characterLimit": 6}],
            "children": [{"name": "label", "components": [{"type": "Text"}]},
                         {"name": "hint", "components": [{"type": "Text", "text": "account id"}]}]})");
        field_ = object.GetComponent<InputField>();
        field_->onValueChanged.AddListener(
            [this](const std::string& text) { log.push_back("value:" + text); });
        field_->onEndEdit.AddListener([this](const std::string& text) { log.push_back("end:" + text); });
        root_ = &object;
    }
    engine::ui::Text& Label() { return *root_->FindChild("label")->GetComponent<engine::ui::Text>(); }
    engine::GameObject& Hint() { return *root_->FindChild("hint"); }

    InputField* field_;
    engine::GameObject* root_;
    std::vector<std::string> log;
};

TEST_F(InputFieldTest, SettingTheTextFiresOnlyOnAChangeAndShowsIt) {
    EXPECT_TRUE(Hint().ActiveSelf());
    field_->SetText("123");
    field_->SetText("123");
    // Changes the text without a log entry, yet the label must still follow, as the check for
    // "124" shows.
    field_->SetTextWithoutNotify("124");
    EXPECT_EQ(log, (std::vector<std::string>{"value:123"}));
    EXPECT_EQ(Label().GetText(), "124");
    // The hint shows only while the field is empty.
    EXPECT_FALSE(Hint().ActiveSelf());
    field_->SetText("12345678");
    EXPECT_EQ(field_->GetText(), "123456");  // the character limit
}

TEST_F(InputFieldTest, EditingRunsFromSelectionToDeselection) {
    // Typing without focus is dropped. Were it kept, the later "98" would give "998" and the log
    // would differ.
    field_->Type("9");
    EXPECT_TRUE(log.empty());  // not focused
    Events().Click({960, 540});
    EXPECT_TRUE(field_->IsFocused());
    field_->Type("98");
    field_->Backspace();
    Events().Click({10, 10});
    EXPECT_FALSE(field_->IsFocused());
    // Typing two characters in one call is a single change. The end of the edit reports the text
    // as it stands after the backspace.
    EXPECT_EQ(log, (std::vector<std::string>{"value:98", "value:9", "end:9"}));
}

TEST_F(InputFieldTest, TheKeyboardsReturnEndsTheEdit) {
    Events().Click({960, 540});
    field_->Type("7");
    // The key is only queued here; the field sees it during the next step.
    Engine().GetInput().PressKey(engine::KeyCode::Return);
    Step();
    EXPECT_FALSE(field_->IsFocused());
    // Only the last entry is compared, as typing the "7" has already logged a value change.
    EXPECT_EQ(log.back(), "end:7");
}

}  // namespace

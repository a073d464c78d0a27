/*
 * Drives a button by pointer events and direct calls, and checks the states it goes through, the
 * tint fade on its target graphic and the clicks it passes on. The fixture builds one 200 x 100
 * object at the screen centre, so a pointer at {960, 540} hits it. A recording subclass notes each
 * state before handing it on to Button, which lets a test compare the state sequence with what the
 * Image shows.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using bingo::testing::UiFixture;
using engine::ui::Button;
using engine::ui::Color;
using engine::ui::Image;
using engine::ui::Selectable;

// A button that records how its states are shown, as a subclass with its own look would.
class RecordingButton final : public Button {
public:
    std::vector<std::pair<SelectionState, bool>> transitions;
    int clears = 0;

protected:
    void DoStateTransition(SelectionState state, bool instant) override {
        transitions.emplace_back(state, instant);
        Button::DoStateTransition(state, instant);
    }
    void InstantClearState() override {
        ++clears;
        Button::InstantClearState();
    }
};

class SelectableTest : public UiFixture {
protected:
    SelectableTest() {
        object_ =
            &Make(R"({"name": "btn", "rect": {"size": [200, 100]}, "components": [{"type": "Image"}]})");
        // Added in code because the fixture parses JSON with the built-in kinds, which do not
        // include this subclass; its target graphic then has to be linked by hand.
        button_ = &object_->AddComponent<RecordingButton>();
        button_->SetTargetGraphic(object_->GetComponent<Image>());
        // With the multiplier of 2 this gives 0.5 x 2 = 1 for red, green and blue and 1 x 2 = 2
        // for alpha, so a press changes just the alpha of a white tint.
        button_->colors.pressedColor = {0.5F, 0.5F, 0.5F, 1.0F};
        button_->colors.colorMultiplier = 2.0F;
        button_->colors.fadeDuration = 0.25F;
    }
    Image& Graphic() { return *object_->GetComponent<Image>(); }
    engine::GameObject* object_;
    RecordingButton* button_;
};

TEST_F(SelectableTest, StatesFollowThePointerAndFadeTheTargetsTint) {
    ASSERT_FALSE(button_->transitions.empty());
    EXPECT_EQ(button_->transitions.front(),
              std::make_pair(Selectable::SelectionState::Normal, true));  // on enable

    Events().PointerPress({960, 540});
    EXPECT_EQ(button_->transitions.back(), std::make_pair(Selectable::SelectionState::Pressed, false));
    ASSERT_TRUE(Graphic().LastCrossFade());
    EXPECT_EQ(Graphic().LastCrossFade()->target,
              (Color{1.0F, 1.0F, 1.0F, 2.0F}));  // pressed colour x multiplier
    EXPECT_EQ(Graphic().LastCrossFade()->duration, 0.25F);
    EXPECT_TRUE(Graphic().LastCrossFade()->ignoreTimeScale);

    // The fade runs on real time: half-way after half its duration, even with the game paused.
    Engine().SetTimeScale(0.0);
    Step(0.125);
    // Alpha runs from 1 to 2 in 0.25 s, so 0.125 s gives 1 + 0.5 = 1.5.
    EXPECT_NEAR(Graphic().Tint().a, 1.5F, 1e-5);
    // The total of 0.325 s is past the fade's end; the tint must stop at its target and not
    // overshoot.
    Step(0.2);
    EXPECT_EQ(Graphic().Tint(), (Color{1.0F, 1.0F, 1.0F, 2.0F}));

    // The press also selected the button, so letting go leads to Selected and not back to Normal.
    Events().PointerRelease({960, 540});
    EXPECT_EQ(button_->transitions.back(), std::make_pair(Selectable::SelectionState::Selected, false));
    button_->SetInteractable(false);
    EXPECT_EQ(button_->transitions.back(), std::make_pair(Selectable::SelectionState::Disabled, false));

    object_->SetActive(false);
    EXPECT_EQ(button_->clears, 1);
    EXPECT_EQ(Graphic().Tint(), Color::White());  // cleared at once
}

TEST_F(SelectableTest, OnlyAnActiveInteractableButtonClicks) {
    int clicks = 0;
    button_->onClick.AddListener([&] { ++clicks; });
    button_->Click();
    EXPECT_EQ(clicks, 1);
    button_->SetInteractable(false);
    button_->Click();
    // Takes the route through the event system, which must be blocked just as the direct call is.
    Events().Click({960, 540});
    EXPECT_EQ(clicks, 1);
    // Made interactable again so that being inactive is the one thing left to stop the click.
    button_->SetInteractable(true);
    object_->SetActive(false);
    button_->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SelectableTest, WithoutAColourTransitionTheTintStays) {
    button_->SetTransition(Selectable::Transition::None);
    // Setting up the button may already have started fades, so the test compares counts instead of
    // expecting zero.
    const int before = Graphic().CrossFadeCount();
    Events().Click({960, 540});
    EXPECT_EQ(Graphic().CrossFadeCount(), before);
}

}  // namespace

/*
 * Plays animator states with fixed time steps and watches which ends are reported. The fixture
 * builds a window with a one-second looping state and a half-second state that plays once, and
 * gathers each reported end in a list for the tests to compare.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Animator.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using bingo::testing::UiFixture;
using engine::ui::Animator;

class AnimatorTest : public UiFixture {
protected:
    AnimatorTest() {
        animator_ = Make(R"({"name": "window", "components": [{"type": "Animator", "defaultState": "Idle",
            "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "ShowButton", "length": 0.5}]}]})")
                        .GetComponent<Animator>();
        animator_->onStateFinished.AddListener(
            [this](const std::string& state) { finished.push_back(state); });
    }
    Animator* animator_;
    std::vector<std::string> finished;
};

TEST_F(AnimatorTest, APlayedStateRunsItsLengthAndReportsItsEndOnce) {
    EXPECT_EQ(animator_->CurrentState(), "Idle");
    // Sixty steps of 0.05 make 3 seconds, three full lengths of "Idle", so an end reported at the
    // wrap would show here.
    StepFrames(60, 0.05);
    EXPECT_TRUE(finished.empty());  // a looping state never ends
    animator_->Play("ShowButton");
    EXPECT_TRUE(animator_->IsInState("ShowButton"));
    // Nine steps reach 0.45 of the 0.5 seconds, just short of the end. Five more reach 0.7, well
    // past it, and must still report it only once.
    StepFrames(9, 0.05);
    EXPECT_TRUE(finished.empty());
    StepFrames(5, 0.05);
    EXPECT_EQ(finished, (std::vector<std::string>{"ShowButton"}));
    // The default state counts as played although nobody called Play for it.
    EXPECT_EQ(animator_->PlayedStates(), (std::vector<std::string>{"Idle", "ShowButton"}));
}

TEST_F(AnimatorTest, AnUnknownStateWarnsAndChangesNothing) {
    animator_->Play("Missing");
    EXPECT_EQ(animator_->CurrentState(), "Idle");
    EXPECT_EQ(CountConsole(engine::LogType::Warning, "state 'Missing' could not be found"), 1);
}

}  // namespace

/*
 * Checks toggles alone and in a group: when listeners fire, how turning one on affects the others,
 * and how inactive members are treated. The fixture builds three toggles that share one group, and
 * their listeners write to a common log, such as "a+" for on and "a-" for off, so both the changes
 * and their order can be compared.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using bingo::testing::UiFixture;
using engine::ui::Toggle;
using engine::ui::ToggleGroup;

class ToggleTest : public UiFixture {
protected:
    ToggleTest() {
        // An empty group path points at the root, which holds the ToggleGroup. "b" sits at the
        // screen centre, with "a" and "c" 100 units to either side, so a click at {960, 540}
        // reaches "b" alone.
        auto& group = Make(R"({"name": "toggle_group", "components": [{"type": "ToggleGroup"}], "children": [
            {"name": "a", "rect": {"size": [10, 10], "position": [-100, 0]}, "components": [{"type": "Image"}, {"type": "Toggle", "group": ""}]},
            {"name": "b", "rect": {"size": [10, 10]}, "components": [{"type": "Image"}, {"type": "Toggle", "group": ""}]},
            {"name": "c", "rect": {"size": [10, 10], "position": [100, 0]}, "components": [{"type": "Image"}, {"type": "Toggle", "group": ""}]}]})");
        group_ = group.GetComponent<ToggleGroup>();
        for (const char* name : {"a", "b", "c"}) {
            Toggle* toggle = group.FindChild(name)->GetComponent<Toggle>();
            toggle->onValueChanged.AddListener(
                [this, name](bool on) { log.push_back(std::string(name) + (on ? "+" : "-")); });
            toggles.push_back(toggle);
        }
    }
    ToggleGroup* group_;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(ToggleTest, ListenersFireOnlyWhenTheValueChanges) {
    toggles[0]->SetIsOn(true);
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOnWithoutNotify(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a+"}));
}

TEST_F(ToggleTest, TurningOneOnTurnsTheOtherOffFirst) {
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    // "a-" comes before "c+", so when c's listener runs, "a" is already off and no listener sees
    // two toggles on.
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "c+"}));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_EQ(group_->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
}

TEST_F(ToggleTest, AGroupThatAllowsNoSwitchOffKeepsItsLastToggleOn) {
    toggles[1]->SetIsOn(true);
    // The group refuses this call and the click below without an error or a notification, so the
    // log keeps its single entry.
    toggles[1]->SetIsOn(false);
    Events().Click({960, 540});  // a click on the one that is on
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"b+"}));

    group_->allowSwitchOff = true;
    toggles[1]->Click();
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_EQ(log.back(), "b-");
}

TEST_F(ToggleTest, InactiveTogglesLeaveTheGroupUntilTheyReturn) {
    toggles[0]->SetIsOn(true);
    toggles[0]->GetGameObject().SetActive(false);
    // "a" is out of the group for now, so turning "b" on leaves it alone and both are on.
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn());  // not a member while inactive
    toggles[0]->GetGameObject().SetActive(true);
    // Now that "a" is a member again, turning "c" on must switch it off along with "b".
    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[1]->IsOn());
}

}  // namespace

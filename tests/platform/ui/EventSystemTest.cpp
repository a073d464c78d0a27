/*
 * Sends pointer presses at screen points through the UI and checks who receives them. A ray cast
 * lists the elements under a point from the top down; clicks, selection and its events follow from
 * what is hit, and an element without a handler passes the click up to its parent. Most tests
 * drive the event system directly, which acts at once, while one goes through the engine's input,
 * which waits for the next frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Collider.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/IMouseDownHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using bingo::testing::UiFixture;
using engine::ui::Button;
using engine::ui::EventTrigger;

class EventSystemTest : public UiFixture {
protected:
    // Two overlapping 200 x 200 images at the screen's centre, "back" drawn first.
    engine::GameObject& Overlap(const std::string& frontExtra = "") {
        // The extra text is spliced into the front image's JSON object right after its type, so it
        // must begin with a comma, as in ", "raycastTarget": false".
        return Make(R"({"name": "panel", "children": [
            {"name": "back", "rect": {"size": [200, 200]}, "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "front", "rect": {"size": [200, 200]}, "components": [{"type": "Image")" +
                    frontExtra + R"(}]}]})");
    }
    std::vector<std::string> Hits(engine::Vector2 at) {
        std::vector<std::string> names;
        for (const auto& hit : Events().RaycastAll(at)) names.push_back(hit.gameObject->Name());
        return names;
    }
};

TEST_F(EventSystemTest, TheRayCastListsTheTopmostFirstAndSkipsWhatTakesNoRays) {
    Overlap();
    EXPECT_EQ(Hits({960, 540}), (std::vector<std::string>{"front", "back"}));
    EXPECT_TRUE(Hits({10, 10}).empty());

    // A canvas that sorts above the rest comes first, wherever it lies in the tree.
    auto& popup = Make(R"({"name": "popup", "rect": {"size": [50, 50]}, "components": [
        {"type": "Canvas", "overrideSorting": true, "sortingOrder": 15}, {"type": "GraphicRaycaster"}, {"type": "Image"}]})");
    // As first sibling the popup would be drawn beneath the panel; only its sorting order of 15
    // can now put it in front.
    popup.SetSiblingIndex(0);
    // The root that Make returns carries the "(Clone)" suffix, while the children keep their plain
    // names.
    EXPECT_EQ(Hits({960, 540}), (std::vector<std::string>{"popup(Clone)", "front", "back"}));
    // With its own raycaster off, everything under the popup's canvas leaves the ray cast, even
    // though its image is still there.
    popup.GetComponent<engine::ui::GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(Hits({960, 540}), (std::vector<std::string>{"front", "back"}));
}

TEST_F(EventSystemTest, APressAndReleaseOnTheSameElementClicks) {
    // The front image covers the button completely, so the click gets through only because that
    // image takes no rays.
    auto& panel = Overlap(R"(, "raycastTarget": false)");
    auto* button = panel.FindChild("back")->GetComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Events().Click({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Events().CurrentSelectedGameObject(), panel.FindChild("back"));

    // Down on the button, up elsewhere: no click; the button is released all the same.
    Events().PointerPress({960, 540});
    // Press and release are sent separately here to look at the state between them, which Click
    // would hide.
    EXPECT_TRUE(button->IsPointerDown());
    Events().PointerRelease({10, 10});
    EXPECT_FALSE(button->IsPointerDown());
    EXPECT_EQ(clicks, 1);

    // Only the primary button clicks.
    Events().Click({960, 540}, engine::ui::EventSystem::InputButton::Right);
    EXPECT_EQ(clicks, 1);

    // Pressing on nothing clears the selection.
    Events().Click({10, 10});
    EXPECT_EQ(Events().CurrentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, ElementsThatTakeNoClicksPassThemToTheirParent) {
    auto& button = Make(
        R"({"name": "btn", "rect": {"size": [300, 100]}, "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "label", "rect": {"size": [100, 50]}, "components": [{"type": "Text", "text": "OK"}]}]})");
    // The click point is the centre of both the label and the button. The label handles no clicks,
    // so the count shows that its parent received this one, and only once.
    int clicks = 0;
    button.GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Events().Click({960, 540});  // lands on the label first
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheEnginesPointerInputIsReadEveryFrame) {
    auto& panel = Overlap(R"(, "raycastTarget": false)");
    int clicks = 0;
    panel.FindChild("back")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Press and release both arrive before a single step, so one frame has to process the pair in
    // order; keeping just the latest pointer state would lose the click.
    Engine().GetInput().PressPointer({960, 540});
    Engine().GetInput().ReleasePointer({960, 540});
    EXPECT_EQ(clicks, 0);  // input takes effect in the next frame
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SelectionChangesReachEventTriggers) {
    auto& input = Make(R"({"name": "input", "rect": {"size": [200, 50]}, "components": [
        {"type": "Image"}, {"type": "InputField"}, {"type": "EventTrigger"}]})");
    std::vector<std::string> events;
    auto* trigger = input.GetComponent<EventTrigger>();
    trigger->AddEntry(EventTrigger::EventTriggerType::Select,
                      [&](engine::ui::BaseEventData&) { events.push_back("select"); });
    trigger->AddEntry(EventTrigger::EventTriggerType::Deselect,
                      [&](engine::ui::BaseEventData&) { events.push_back("deselect"); });
    // The first click selects the field, the second leaves the selection as it is, and the third
    // hits nothing and clears it. That makes one event of each kind.
    Events().Click({960, 540});
    Events().Click({960, 540});  // already selected: nothing new
    Events().Click({10, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"select", "deselect"}));
}

// Counts mouse presses delivered to the object it sits on, which in the test below is the canvas
// itself.
class MouseWatcher final : public engine::Component, public engine::ui::IMouseDownHandler {
public:
    int downs = 0;
    void OnMouseDown() override { ++downs; }
};

TEST_F(EventSystemTest, PressesOverAColliderReachItWhateverUiLiesAbove) {
    Canvas().AddComponent<engine::ui::Collider>();
    auto& watcher = Canvas().AddComponent<MouseWatcher>();
    Overlap();
    Events().Click({960, 540});
    // The first click landed on the overlapping images and this one lies outside them; both must
    // reach the canvas's collider, hence two presses.
    Events().Click({5, 5});
    EXPECT_EQ(watcher.downs, 2);
}

}  // namespace

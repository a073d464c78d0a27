/*
 * Checks the text rendering of what a UI shows, both for a single window and for the scene, and
 * the monitor that reports when this text changes. One sample window covers the component kinds as
 * well as an inactive object and an empty text. The monitor does its comparison as the engine
 * steps, so tests must call Step after a change before they look for a report.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VisibleTree.h"
#include "platform/ui/VisibleTreeMonitor.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using bingo::testing::UiFixture;
using engine::ui::VisibleTree;

class VisibleTreeTest : public UiFixture {
protected:
    engine::GameObject& Window() {
        // The raw string passes \n and \" on to the JSON parser, so the title holds a real line
        // break and real quotes, which the rendering has to escape again.
        return Make(R"({"name": "window_login", "children": [
            {"name": "root", "children": [
              {"name": "title", "components": [{"type": "Text", "text": "Welcome<color=red>61</color>\nback \"player\""}]},
              {"name": "btnLoginGuest", "components": [{"type": "Image", "sprite": "btn_green"}, {"type": "Button"}],
               "children": [{"name": "label", "components": [{"type": "Text", "text": "Guest"}]}]},
              {"name": "btnFAQ", "active": false, "components": [{"type": "Button"}]},
              {"name": "progress", "components": [{"type": "Image", "sprite": "bar", "imageType": "Filled", "fillAmount": 0.3}]},
              {"name": "toggleSim", "components": [{"type": "Toggle"}]},
              {"name": "inputQpid", "components": [{"type": "InputField", "text": "1001"}]},
              {"name": "empty", "components": [{"type": "Text"}]}]}]})");
    }
};

TEST_F(VisibleTreeTest, ShowsActiveObjectsWithWhatTheirComponentsShow) {
    auto& window = Window();
    window.FindChild("root/btnLoginGuest")->GetComponent<engine::ui::Button>()->SetInteractable(false);
    // Two spaces mark one level. "btnFAQ" is inactive and left out with no trace, "empty" has a
    // Text without characters and shows its name alone, and the title appears without its colour
    // tags.
    EXPECT_EQ(VisibleTree::Render(window),
              "window_login(Clone)\n"
              "  root\n"
              "    title: text \"Welcome61\\nback \\\"player\\\"\"\n"
              "    btnLoginGuest: image \"btn_green\", button (disabled)\n"
              "      label: text \"Guest\"\n"
              "    progress: image \"bar\" fill 0.30\n"
              "    toggleSim: toggle off\n"
              "    inputQpid: input \"1001\"\n"
              "    empty\n");
    EXPECT_NE(VisibleTree::RenderScene().find("UIRoot\n  window_login(Clone)\n"), std::string::npos);
}

TEST_F(VisibleTreeTest, TheMonitorReportsEachChangeOnce) {
    std::vector<std::string> renderings;
    auto& monitor = Canvas().AddComponent<engine::ui::VisibleTreeMonitor>();
    // Attached before the first step, so the initial rendering is recorded too.
    monitor.onChanged.AddListener([&](const std::string& text) { renderings.push_back(text); });
    Step();
    auto& window = Window();
    Step();
    // Nothing has changed since the step before, so this one must report nothing: four steps give
    // three renderings.
    Step();
    window.FindChild("root/progress")->GetComponent<engine::ui::Image>()->SetFillAmount(0.5F);
    Step();
    // Stops the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(renderings.size(), 3U);
    // The fixture's EventSystem object is also a root of the scene, yet it does not appear.
    EXPECT_EQ(renderings[0], "UIRoot\n");
    EXPECT_NE(renderings[1].find("fill 0.30"), std::string::npos);
    EXPECT_NE(renderings[2].find("fill 0.50"), std::string::npos);
    EXPECT_EQ(monitor.Last(), renderings[2]);
}

}  // namespace

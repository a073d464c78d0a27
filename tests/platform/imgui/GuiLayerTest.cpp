/*
 * Tests the GUI layer without a real pointer device. Tests register windows as drawing callbacks,
 * step frames to run passes, and read back the labels and buttons each window drew. PressButton
 * only requests a press; the click reaches the callback during later passes, as Gui::Button
 * returning true. Errors and removals inside a callback are covered as well.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/imgui/GuiLayer.h"
#include "tests/support/EngineFixture.h"

namespace {

using bingo::testing::EngineFixture;
using engine::gui::Gui;
using engine::gui::GuiLayer;
using engine::gui::ScriptedPress;

class GuiLayerTest : public EngineFixture {
protected:
    GuiLayer& Layer() { return Engine().Service<GuiLayer>(); }
    // A scripted press is spread over kPasses passes, so this plays exactly one to its end.
    void PlayPress() { StepFrames(ScriptedPress::kPasses); }
};

TEST_F(GuiLayerTest, WindowsAreReadableAfterEachPassInDrawingOrder) {
    int counter = 0;
    Layer().AddWindow("Probe", [&](Gui& gui) {
        gui.Text("count " + std::to_string(counter));
        gui.Button("Again");
        gui.SameLine();
        gui.Button("Stop");
    });
    EXPECT_EQ(Layer().FindWindow("Probe"), nullptr);  // nothing drawn before the first frame

    Step();
    // The callback reads counter by reference on each pass. A view with only "count 7" shows that
    // labels are replaced, not collected.
    counter = 7;
    Step();
    const auto* view = Layer().FindWindow("Probe");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title, "Probe");
    EXPECT_EQ(view->labels, std::vector<std::string>{"count 7"});
    ASSERT_EQ(view->buttons.size(), 2U);
    EXPECT_EQ(view->buttons[0].label, "Again");
    EXPECT_EQ(view->buttons[1].label, "Stop");
    // Allows one unit of overlap: if Again ends at 50, Stop has to start beyond 49. Stacked
    // buttons would fail.
    EXPECT_LT(view->buttons[0].maxX, view->buttons[1].minX + 1);  // side by side
    EXPECT_EQ(Layer().Passes(), 2);
}

TEST_F(GuiLayerTest, PressedButtonReportsOneClickAndOthersNone) {
    int again = 0;
    int stop = 0;
    Layer().AddWindow("Probe", [&](Gui& gui) {
        if (gui.Button("Again")) ++again;
        if (gui.Button("Stop")) ++stop;
    });
    // The window has to be drawn before one of its buttons can be named.
    StepFrames(2);
    // True means the request was accepted; no click has happened yet, hence the pending press
    // checked next.
    ASSERT_TRUE(Layer().PressButton("Probe", "Stop"));
    EXPECT_TRUE(Layer().PressPending());
    EXPECT_FALSE(Layer().PressButton("Probe", "Again"));  // one press at a time
    PlayPress();
    EXPECT_FALSE(Layer().PressPending());
    // Extra passes would reveal a click that repeats after the press has ended.
    StepFrames(3);
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(again, 0);
}

TEST_F(GuiLayerTest, PressReachesAWindowCoveredByAnother) {
    int clicks = 0;
    Layer().AddWindow("Under", [&](Gui& gui) {
        if (gui.Button("Go")) ++clicks;
    });
    // The later window is the one on top, and the press must still reach the button beneath it.
    Layer().AddWindow("Over", [&](Gui& gui) { gui.Text("a long text that covers the window below it"); });
    StepFrames(2);
    ASSERT_TRUE(Layer().PressButton("Under", "Go"));
    PlayPress();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiLayerTest, UnknownWindowOrButtonCannotBePressed) {
    Layer().AddWindow("Probe", [](Gui& gui) { gui.Button("Go"); });
    Step();
    EXPECT_FALSE(Layer().PressButton("Other", "Go"));
    EXPECT_FALSE(Layer().PressButton("Probe", "Gone"));
    // A refused request must not leave a press waiting, which would block the next one.
    EXPECT_FALSE(Layer().PressPending());
}

TEST_F(GuiLayerTest, RemovedWindowIsNoLongerDrawnAndTitlesAreUnique) {
    const auto id = Layer().AddWindow("Probe", [](Gui& gui) { gui.Text("x"); });
    EXPECT_THROW(Layer().AddWindow("Probe", [](Gui&) {}), std::invalid_argument);
    Step();
    ASSERT_NE(Layer().FindWindow("Probe"), nullptr);
    Layer().RemoveWindow(id);
    Step();
    EXPECT_EQ(Layer().FindWindow("Probe"), nullptr);
    Layer().AddWindow("Probe", [](Gui&) {});  // the title is free again
}

TEST_F(GuiLayerTest, ErrorInAWindowIsReportedAndLaterPassesStillRun) {
    bool fail = true;
    Layer().AddWindow("Faulty", [&](Gui& gui) {
        gui.Text("before");
        if (fail) throw std::runtime_error("draw failed");
    });
    Layer().AddWindow("Healthy", [](Gui& gui) { gui.Text("fine"); });
    Step();
    // The callback threw after drawing a label, so a half-drawn window must not be readable. The
    // other window in the same pass is unaffected.
    EXPECT_EQ(Layer().FindWindow("Faulty"), nullptr);
    ASSERT_NE(Layer().FindWindow("Healthy"), nullptr);
    EXPECT_EQ(CountConsole(engine::LogType::Exception, "draw failed"), 1);
    // The faulty window stays registered after its error, so it comes back as soon as its callback
    // succeeds.
    fail = false;
    Step();
    ASSERT_NE(Layer().FindWindow("Faulty"), nullptr);
    EXPECT_TRUE(Layer().FindWindow("Faulty")->HasLabel("before"));
}

TEST_F(GuiLayerTest, WindowMayRemoveItselfWhileDrawing) {
    // Declared before the callback, which captures it by reference; the value is read only while
    // drawing, after AddWindow has returned it.
    GuiLayer::WindowId id = 0;
    int draws = 0;
    id = Layer().AddWindow("Once", [&](Gui&) {
        ++draws;
        // The callback removes itself while it runs, so it must stay intact until it returns. One
        // draw in three frames shows the removal took effect.
        Layer().RemoveWindow(id);
    });
    StepFrames(3);
    EXPECT_EQ(draws, 1);
}

}  // namespace

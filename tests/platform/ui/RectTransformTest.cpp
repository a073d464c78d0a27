/*
 * Compares the rectangles computed from anchors, pivot, size and scale with numbers worked out by
 * hand, first on an unscaled canvas and then with canvas units that differ from pixels. Screen
 * rectangles are given by their lower left corner and size.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using bingo::testing::UiFixture;
using engine::ui::RectTransform;

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsPivotPositionAndScalePlaceTheRectangle) {
    auto& panel = Make(R"({"name": "panel", "rect": {"size": [800, 600], "position": [100, 50]},
        "children": [
          {"name": "corner", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [10, 20]}},
          {"name": "stretch", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -40]}},
          {"name": "scaled", "rect": {"size": [100, 100], "scale": [2, 0.5, 1]}}]})");
    const auto rect = [&](const char* path) {
        return panel.FindChild(path)->GetComponent<RectTransform>()->ScreenRect();
    };
    // The panel's centre lies 100, 50 right of and above the screen's centre (960, 540).
    EXPECT_EQ(panel.GetComponent<RectTransform>()->ScreenRect(), (engine::Rect{660, 290, 800, 600}));
    // Both anchors and the pivot are at 0, 0, so the child's lower left corner sits on the
    // panel's.
    EXPECT_EQ(rect("corner"), (engine::Rect{660, 290, 10, 20}));
    // With anchors spread over the whole parent, the size is added to the parent's: 800 - 40 = 760
    // and 600 - 40 = 560. The missing 40 is split evenly, which moves the corner in by 20.
    EXPECT_EQ(rect("stretch"), (engine::Rect{680, 310, 760, 560}));
    // Scaling works about the pivot, here the panel's centre at (1060, 590): 200 x 50 pixels
    // around it start at 960 and 565.
    EXPECT_EQ(rect("scaled"), (engine::Rect{960, 565, 200, 50}));
    EXPECT_EQ(panel.FindChild("stretch")->GetComponent<RectTransform>()->Size(), (engine::Vector2{760, 560}));
}

TEST_F(RectTransformTest, ARootCanvasCoversTheScreenInScaledUnits) {
    struct Case {
        int width, height;
        float match;
        float factor;
    };
    // Match 0 follows the width and match 1 the height, measured against 1920 x 1080: 2340 / 1920
    // = 1.21875. In the last case the ratios are 0.5 and 2; halfway between them must give 1, as
    // their geometric mean does, where a plain average would give 1.25.
    for (const Case c :
         {Case{1920, 1080, 1.0F, 1.0F}, Case{3840, 2160, 0.0F, 2.0F}, Case{2340, 1080, 1.0F, 1.0F},
          Case{2340, 1080, 0.0F, 1.21875F}, Case{960, 2160, 0.5F, 1.0F}}) {
        Engine().GetScreen().SetSize(c.width, c.height);
        auto* scaler = Canvas().GetComponent<engine::ui::CanvasScaler>();
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ScaleFactor(Engine().GetScreen()), c.factor, 1e-5) << c.width << "x" << c.height;
        const auto size = Canvas().GetComponent<RectTransform>()->Size();
        EXPECT_NEAR(size.x, static_cast<float>(c.width) / c.factor, 1e-2);
        EXPECT_NEAR(size.y, static_cast<float>(c.height) / c.factor, 1e-2);
        // In pixels the canvas fills the screen whatever the factor; only its size in canvas units
        // changes.
        EXPECT_EQ(Canvas().GetComponent<RectTransform>()->ScreenRect(),
                  (engine::Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}));
    }
}

TEST_F(RectTransformTest, ScreenPointsMapToLocalUnits) {
    Engine().GetScreen().SetSize(3840, 2160);  // two pixels per canvas unit
    auto& panel = Make(R"({"name": "panel", "rect": {"size": [100, 50]}})");
    const auto* rect = panel.GetComponent<RectTransform>();
    EXPECT_TRUE(rect->ContainsScreenPoint({1920, 2160 / 2.0F}));
    // The panel is 200 pixels wide on screen, from 1820 to 2020, so 2021 lies just outside.
    EXPECT_FALSE(rect->ContainsScreenPoint({1920 + 101, 1080}));
    // Local points count from the rectangle's lower left corner, not from its pivot. The centre is
    // 100 and 50 pixels away from it, which at two pixels per unit makes (50, 25).
    EXPECT_EQ(rect->ScreenToLocal({1820, 1030}), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->ScreenToLocal({1920, 1080}), (engine::Vector2{50, 25}));
}

}  // namespace

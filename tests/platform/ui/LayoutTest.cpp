/*
 * Rebuilds a vertical layout by force and compares the heights and positions with sums worked out
 * by hand. The texts are set first, because the rebuild derives the height of each child from
 * them.
 */
#include <gtest/gtest.h>

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using bingo::testing::UiFixture;
using engine::ui::RectTransform;

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, ARebuildStacksTheShownChildrenAtTheHeightTheirTextsNeed) {
    auto& content = Make(R"({"name": "Content", "rect": {"size": [400, 10]},
        "components": [{"type": "VerticalLayoutGroup", "spacing": 10, "controlOwnHeight": true,
                        "padding": {"top": 5, "bottom": 5}}],
        "children": [
          {"name": "tmpContent1", "components": [{"type": "Text", "fontSize": 20}]},
          {"name": "nodePositions", "active": false},
          {"name": "tmpContent2", "components": [{"type": "Text", "fontSize": 20}]}]})");
    content.FindChild("tmpContent1")->GetComponent<engine::ui::Text>()->SetText("first line\nsecond line");
    content.FindChild("tmpContent2")->GetComponent<engine::ui::Text>()->SetText("third");
    auto* rect = content.GetComponent<RectTransform>();
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);

    EXPECT_EQ(rect->LayoutRebuildCount(), 1);
    // At font size 20 a line takes 24 units, so the texts need 48 and 24. With one gap of 10 and
    // padding of 5 at both ends the total is 92. The inactive child adds neither height nor a
    // second gap.
    EXPECT_EQ(rect->sizeDelta.y, 5 + 48 + 10 + 24 + 5);
    const auto* first = content.FindChild("tmpContent1")->GetComponent<RectTransform>();
    const auto* second = content.FindChild("tmpContent2")->GetComponent<RectTransform>();
    EXPECT_EQ(first->sizeDelta, (engine::Vector2{400, 48}));
    EXPECT_EQ(first->anchoredPosition, (engine::Vector2{0, -5}));
    // Positions run downwards from the top as negative values: 5 of padding, 48 for the first text
    // and 10 of spacing give -63.
    EXPECT_EQ(second->anchoredPosition, (engine::Vector2{0, -63}));
    // The stack starts at the top of the content.
    EXPECT_EQ(first->ScreenRect().y + first->ScreenRect().height,
              rect->ScreenRect().y + rect->ScreenRect().height - 5);
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/ui/RichTextMarkup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using bingo::testing::UiFixture;
using engine::ui::RichTextMarkup;
using engine::ui::Text;

TEST(RichTextMarkup, StyleTagsAreHiddenUnknownOnesStayAndLinksAreMarked) {
    struct Case {
        const char* markup;
        const char* visible;
    };
    // Known tags disappear and <br> turns into a line break, but a "<" that starts no known tag
    // stays as ordinary text.
    const Case cases[] = {
        {"Title<color=red>61</color>", "Title61"},
        {"<color=#00ff00>test_LQA</color>", "test_LQA"},
        {"<b>bold</b> <size=40>big</size>", "bold big"},
        {"a < b and c > d", "a < b and c > d"},
        {"<unknown>tag</unknown>", "<unknown>tag</unknown>"},
        {"one<br>two", "one\ntwo"},
        {"未获取", "未获取"},
        {"open <", "open <"},
    };
    for (const Case& c : cases) {
        const auto parsed = RichTextMarkup::Parse(c.markup, true);
        EXPECT_EQ(engine::ui::Utf8::Encode(parsed.visible), c.visible) << c.markup;
    }
    // With false as the second argument, tags are not interpreted at all.
    EXPECT_EQ(engine::ui::Utf8::Encode(RichTextMarkup::Parse("<b>x</b>", false).visible), "<b>x</b>");

    const auto parsed =
        RichTextMarkup::Parse(R"(Read <link="go_to">the terms</link> or <link=copy>copy</link>)", true);
    ASSERT_EQ(parsed.links.size(), 2U);
    EXPECT_EQ(parsed.links[0].id, "go_to");
    EXPECT_EQ(parsed.links[0].text, "the terms");
    // Counted in the visible text: "Read " takes up 5 characters.
    EXPECT_EQ(parsed.links[0].first, 5U);
    EXPECT_EQ(parsed.links[1].id, "copy");
    EXPECT_EQ(parsed.links[1].text, "copy");
    // A link left open ends with the text; an id-less link has an empty id.
    const auto open = RichTextMarkup::Parse("<link>tail", true);
    ASSERT_EQ(open.links.size(), 1U);
    EXPECT_EQ(open.links[0].id, "");
    EXPECT_EQ(open.links[0].text, "tail");
}

// Every layout and every link hit-test parses the text, so the parse must stay linear in the text's
// length whatever it holds: a '<' that opens no tag must not send the parse to the end of the text.
TEST(RichTextMarkup, TheParseLooksAtEachCharacterABoundedNumberOfTimes) {
    constexpr std::size_t kLength = 16 * 1024;
    for (const std::string_view piece : {"<", "</", "<b", "<link=", "<link=\"", "<color=<", "<br",
                                         "<abcdefghij", "<link=x>", "a<b>c</b>", "<</link>"}) {
        std::string markup;
        while (markup.size() < kLength) markup += piece;
        const auto parsed = RichTextMarkup::Parse(markup, true);
        EXPECT_LE(parsed.charactersRead, 4 * markup.size()) << piece;
    }
    const std::string opens(kLength, '<');
    EXPECT_EQ(engine::ui::Utf8::Encode(RichTextMarkup::Parse(opens, true).visible), opens);
}

class TextTest : public UiFixture {
protected:
    // Builds a new label under the canvas on each call. The text is set afterwards and not spliced
    // into the JSON, where the quotes in link markup would need escaping.
    Text& Label(const std::string& text, const std::string& alignment, int width = 400, int height = 100) {
        auto& object = Make(R"({"name": "label", "rect": {"size": [)" + std::to_string(width) + ", " +
                            std::to_string(height) +
                            R"(]}, "components": [{"type": "Text", "fontSize": 20, "alignment": ")" +
                            alignment + R"("}]})");
        auto* label = object.GetComponent<Text>();
        label->SetText(text);
        return *label;
    }
};

TEST_F(TextTest, LinksAreHitWhereTheirCharactersAreLaidOut) {
    // 400 x 100 centred on the screen: its lower-left corner is at (760, 490). Characters are 10
    // wide and lines 24 high; a middle-left line spans y 528 to 552.
    Text& label = Label(R"(Tap <link="go_to">here</link> now)", "MiddleLeft");
    EXPECT_EQ(label.LinkCount(), 1);
    EXPECT_EQ(label.LinkInfo(0).text, "here");
    EXPECT_EQ(label.FindIntersectingLink({760 + 45, 540}, nullptr), 0);   // inside "here" (x 40 to 80)
    EXPECT_EQ(label.FindIntersectingLink({760 + 15, 540}, nullptr), -1);  // "Tap"
    // Still inside the label's box, which reaches up to y 590, so a hit depends on the characters
    // and not on the rectangle.
    EXPECT_EQ(label.FindIntersectingLink({760 + 45, 560}, nullptr), -1);  // above the line
    EXPECT_THROW(label.LinkInfo(1), std::out_of_range);

    Text& centred = Label(R"(<link="copy">ab</link>)", "MiddleCenter");
    EXPECT_EQ(centred.FindIntersectingLink({960 + 5, 540}, nullptr), 0);  // "ab" spans 950 to 970
    // This point would hit a left-aligned label, so the link's area must follow the alignment.
    EXPECT_EQ(centred.FindIntersectingLink({760 + 5, 540}, nullptr), -1);
}

// The parse is kept between reads; a new text or a change of the rich-text setting must not show
// the old one.
TEST_F(TextTest, WhatIsShownFollowsTheTextAndTheRichTextSetting) {
    Text& label = Label(R"(<b>Tap</b> <link="go_to">here</link>)", "MiddleLeft");
    EXPECT_EQ(label.VisibleText(), "Tap here");
    EXPECT_EQ(label.LinkCount(), 1);
    label.richText = false;
    EXPECT_EQ(label.VisibleText(), R"(<b>Tap</b> <link="go_to">here</link>)");
    EXPECT_EQ(label.LinkCount(), 0);
    label.richText = true;
    label.SetText(R"(<link="copy">a</link><link="go_to">b</link>)");
    EXPECT_EQ(label.VisibleText(), "ab");
    ASSERT_EQ(label.LinkCount(), 2);
    EXPECT_EQ(label.LinkInfo(1).id, "go_to");
}

TEST_F(TextTest, LongTextWrapsAtSpacesAndLineBreaksCountAsLines) {
    Text& label = Label("aaaa bbbb cccc", "UpperLeft", 100);  // 10 characters fit on a line
    // "aaaa bbbb" is 9 x 10 = 90 wide and fits in 100. Adding " cccc" would make 140, so it wraps
    // to a second line.
    EXPECT_EQ(label.PreferredSize(100).y, 2 * 24.0F);
    EXPECT_EQ(label.PreferredSize(0).y, 24.0F);  // unlimited width: one line
    label.SetText("one\ntwo\nthree");
    // The width is that of the longest line, "three": 5 x 10 = 50, and not the 100 that was
    // offered.
    EXPECT_EQ(label.PreferredSize(100), (engine::Vector2{50, 3 * 24.0F}));
    label.SetText("");
    EXPECT_EQ(label.PreferredSize(100), (engine::Vector2{0, 0}));
    label.SetText("返回大厅");  // wide characters take the full font size
    // Four characters of 20 each make 80.
    EXPECT_EQ(label.PreferredSize(0).x, 80.0F);
}

}  // namespace

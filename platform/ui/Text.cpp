/*
 * Answers questions about a label (visible text, links, boxes, preferred size) from one cached
 * parse of its markup. Parsed() is the gateway to that cache, while layout is computed anew on
 * each call from the current rectangle and font settings.
 */
#include "platform/ui/Text.h"

#include <stdexcept>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8.h"

namespace engine::ui {

const RichTextMarkup::Parsed& Text::Parsed() const {
    // `richText` is a public field that can change without SetText, so the cache remembers the
    // value it was parsed with and is rebuilt on a mismatch.
    if (!parsed_ || parsed_->richText != richText)
        parsed_ = {richText, RichTextMarkup::Parse(text_, richText)};
    return parsed_->parsed;
}

std::string Text::VisibleText() const { return Utf8::Encode(Parsed().visible); }

int Text::LinkCount() const { return static_cast<int>(Parsed().links.size()); }

RichTextMarkup::Link Text::LinkInfo(int index) const {
    const auto& links = Parsed().links;
    if (index < 0 || static_cast<std::size_t>(index) >= links.size()) {
        throw std::out_of_range("Text::LinkInfo: no link " + std::to_string(index));
    }
    // Returned by value, so the caller's link outlives a later SetText or reparse.
    return links[static_cast<std::size_t>(index)];
}

TextLayout::Settings Text::LayoutSettings(float width, float height) const {
    return {width, height, fontSize, alignment, wordWrap};
}

std::vector<engine::Rect> Text::CharacterBoxes() const {
    const RectTransform* rect = GetRectTransform();
    // Without a rectangle the width is 0, which the layout takes as no wrapping.
    const Vector2 size = rect != nullptr ? rect->Size() : Vector2{0.0F, 0.0F};
    return TextLayout::Layout(Parsed().visible, LayoutSettings(size.x, size.y));
}

int Text::FindIntersectingLink(Vector2 screenPoint, const Camera* /*camera*/) const {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) return -1;
    const RichTextMarkup::Parsed& parsed = Parsed();
    if (parsed.links.empty()) return -1;
    const Vector2 size = rect->Size();
    // Boxes run parallel to the visible characters, so link positions index them directly: a link
    // with first 3 and count 2 tests boxes 3 and 4.
    const std::vector<engine::Rect> boxes =
        TextLayout::Layout(parsed.visible, LayoutSettings(size.x, size.y));
    const Vector2 local = rect->ScreenToLocal(screenPoint);
    for (std::size_t index = 0; index < parsed.links.size(); ++index) {
        const RichTextMarkup::Link& link = parsed.links[index];
        for (std::size_t k = link.first; k < link.first + link.count; ++k) {
            const engine::Rect& box = boxes[k];
            // Edges count as inside, so a point on the border between two links goes to the
            // earlier one. The height test keeps the empty boxes of line breaks from matching.
            if (local.x >= box.x && local.x <= box.x + box.width && local.y >= box.y &&
                local.y <= box.y + box.height && box.height > 0.0F) {
                return static_cast<int>(index);
            }
        }
    }
    return -1;
}

Vector2 Text::PreferredSize(float width) const {
    return TextLayout::PreferredSize(Parsed().visible, LayoutSettings(width, 0.0F));
}

}  // namespace engine::ui

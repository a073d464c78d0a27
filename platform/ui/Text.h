#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichTextMarkup.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace engine::ui {

// A text label. The text keeps its markup; what is shown is the markup's visible text, laid out in
// the object's rectangle. Its links can be hit-tested at a screen point.
class Text final : public Graphic {
public:
    float fontSize = 36.0F;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wordWrap = true;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) {
        text_ = std::move(text);
        parsed_.reset();
    }
    // The text as shown: markup removed (with `richText`), in UTF-8.
    std::string VisibleText() const;

    int LinkCount() const;
    // The link at `index` (0 to `LinkCount() - 1`).
    RichTextMarkup::Link LinkInfo(int index) const;
    // The index of the link whose characters lie under `screenPoint`, or -1. `camera` is the camera
    // through which the point was seen; our canvases map to the screen without one.
    int FindIntersectingLink(Vector2 screenPoint, const Camera* camera) const;

    // The size the text needs at the given width (0 or less: unlimited).
    Vector2 PreferredSize(float width) const;
    // One box per visible character, in the rectangle's units from its lower-left corner.
    std::vector<engine::Rect> CharacterBoxes() const;

private:
    // Parsed once per text and rich-text setting: every layout and link hit-test reads it.
    const RichTextMarkup::Parsed& Parsed() const;
    TextLayout::Settings LayoutSettings(float width, float height) const;

    struct ParsedText {
        bool richText;
        RichTextMarkup::Parsed parsed;
    };

    std::string text_;
    mutable std::optional<ParsedText> parsed_;
};

}  // namespace engine::ui

#pragma once

#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/TextAnchor.h"

namespace engine::ui {

// Lays text out with fixed metrics, in place of a font: narrow characters advance half the font
// size, wide (East Asian) ones the full size, lines are 1.2 font sizes high. Lines break at line
// breaks and, with wrapping, at the last space that keeps a line within the width (or inside a word
// that is longer than the width).
class TextLayout {
public:
    static constexpr float kLineHeight = 1.2F;

    struct Settings {
        float width = 0.0F;  // 0 or less: no wrapping
        float height = 0.0F;
        float fontSize = 36.0F;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
    };

    // One box per character of the text, in the rectangle's units from its lower-left corner; a line
    // break has an empty box.
    static std::vector<engine::Rect> Layout(const std::u32string& text, const Settings& settings);
    // Width of the longest line and height of all lines.
    static Vector2 PreferredSize(const std::u32string& text, const Settings& settings);
    static float Advance(char32_t character, float fontSize);

private:
    struct Line {
        std::vector<std::size_t> characters;
        float width = 0.0F;
    };
    static std::vector<Line> BreakLines(const std::u32string& text, const Settings& settings);
};

}  // namespace engine::ui

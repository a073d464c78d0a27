/*
 * Computes where characters go from fixed advances. `BreakLines` splits the text into lines that
 * hold character indices, `Layout` turns these lines into boxes and `PreferredSize` only measures
 * them. Because the lines keep indices, each box can be stored at the position of its own
 * character.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace engine::ui {

namespace {

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

// Negative when the line is wider than the rectangle: with width 100 and a line of 120, centered
// text starts at -10 and right-aligned text at -20.
float HorizontalOffset(TextAnchor alignment, float width, float lineWidth) {
    switch (alignment) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return (width - lineWidth) / 2.0F;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return width - lineWidth;
        default:
            return 0.0F;
    }
}

// The y of the top of the first line.
float TopOf(TextAnchor alignment, float height, float textHeight) {
    switch (alignment) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            // y grows upwards: with height 100 and text 40 high the top is at 70 and the bottom at
            // 30, leaving 30 on both sides.
            return (height + textHeight) / 2.0F;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return textHeight;
        default:
            return height;
    }
}

}  // namespace

float TextLayout::Advance(char32_t character, float fontSize) {
    if (character == U'\n') return 0.0F;
    return IsWide(character) ? fontSize : fontSize / 2.0F;
}

std::vector<TextLayout::Line> TextLayout::BreakLines(const std::u32string& text, const Settings& settings) {
    // There is at least one line, even for empty text, and a final line break adds an empty line
    // that counts towards the height.
    std::vector<Line> lines(1);
    const bool wrap = settings.wrap && settings.width > 0.0F;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.back().characters.push_back(i);
            lines.emplace_back();
            continue;
        }
        const float advance = Advance(c, settings.fontSize);
        Line& line = lines.back();
        // A space may overhang the width instead of starting a line, and a character wider than
        // the width still gets a line of its own.
        if (wrap && !line.characters.empty() && line.width + advance > settings.width && c != U' ') {
            // Move the word after the line's last space to a new line, else break before this character.
            const auto space = std::find_if(line.characters.rbegin(), line.characters.rend(),
                                            [&text](std::size_t k) { return text[k] == U' '; });
            Line next;
            // With font size 10 and width 20, "ab cd" overflows at "d": "c" moves to the new line,
            // "ab " keeps width 15, and "d" then joins "c". If the space is the line's last
            // character, nothing moves and the new line starts empty.
            if (space != line.characters.rend() && space != line.characters.rbegin()) {
                next.characters.assign(space.base(), line.characters.end());
                line.characters.erase(space.base(), line.characters.end());
            }
            line.width = 0.0F;
            for (const std::size_t k : line.characters) line.width += Advance(text[k], settings.fontSize);
            for (const std::size_t k : next.characters) next.width += Advance(text[k], settings.fontSize);
            lines.push_back(std::move(next));
        }
        // Goes through `lines.back()`, since the insertion above may have moved the lines and left
        // `line` dangling.
        lines.back().characters.push_back(i);
        lines.back().width += advance;
    }
    return lines;
}

std::vector<engine::Rect> TextLayout::Layout(const std::u32string& text, const Settings& settings) {
    std::vector<engine::Rect> boxes(text.size());
    const std::vector<Line> lines = BreakLines(text, settings);
    const float lineHeight = settings.fontSize * kLineHeight;
    const float top =
        TopOf(settings.alignment, settings.height, lineHeight * static_cast<float>(lines.size()));
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const Line& line = lines[row];
        float x = HorizontalOffset(settings.alignment, settings.width, line.width);
        // The lower edge of the row, hence `row + 1`: with top 100 and line height 12 the first
        // row lies at 88, the second at 76.
        const float y = top - lineHeight * static_cast<float>(row + 1);
        for (const std::size_t k : line.characters) {
            const float advance = Advance(text[k], settings.fontSize);
            boxes[k] = {x, y, advance, text[k] == U'\n' ? 0.0F : lineHeight};
            x += advance;
        }
    }
    return boxes;
}

Vector2 TextLayout::PreferredSize(const std::u32string& text, const Settings& settings) {
    // Without this, empty text would be given the height of its one empty line.
    if (text.empty()) return {0.0F, 0.0F};
    const std::vector<Line> lines = BreakLines(text, settings);
    float width = 0.0F;
    for (const Line& line : lines) width = std::max(width, line.width);
    return {width, settings.fontSize * kLineHeight * static_cast<float>(lines.size())};
}

}  // namespace engine::ui

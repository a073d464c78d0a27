#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// Rich-text markup: style tags such as <color=#ff0000>, <b>, <size=40> are kept in the text but not
// shown; <link="id">...</link> marks a span that reports clicks; <br> breaks the line. A tag whose
// name is not one of these stays as literal text.
class RichTextMarkup {
public:
    struct Link {
        std::string id;
        std::string text;       // the span's visible text
        std::size_t first = 0;  // index of its first character in the visible text
        std::size_t count = 0;  // its number of characters
    };
    struct Parsed {
        std::u32string visible;
        std::vector<Link> links;
        // How many times the parse looked at a character of the markup: a small multiple of its
        // length at most, whatever the markup holds.
        std::size_t charactersRead = 0;
    };

    // Without `richText` every character is shown as it is. One pass: a tag's name is checked before
    // its '>' is looked for, and the search for the '>' never goes back over text it passed.
    static Parsed Parse(std::string_view markup, bool richText);
};

}  // namespace engine::ui

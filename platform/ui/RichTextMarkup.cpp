/*
 * Splits markup into the characters to show and the link spans among them, in one pass over
 * decoded text. At each '<' the parser tries to read a tag and apply it; when either fails, the
 * '<' is kept as text and the scan goes on with the next character. Link positions therefore index
 * the visible characters, not the markup or its UTF-8 bytes. At most one link is open at a time.
 */
#include "platform/ui/RichTextMarkup.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/ui/Utf8.h"

namespace engine::ui {

namespace {

constexpr std::array<std::u32string_view, 19> kStyleTags{
    U"b",    U"i",         U"u",         U"s",         U"color", U"size",     U"sub",
    U"sup",  U"mark",      U"alpha",     U"font",      U"align", U"material", U"voffset",
    U"nobr", U"lowercase", U"uppercase", U"smallcaps", U"cspace"};

struct Tag {
    std::u32string name;
    std::u32string value;
    bool closing = false;
};

char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

std::u32string StripQuotes(std::u32string value) {
    // The size test keeps a lone quote from matching itself as both ends; unpaired quotes stay in
    // the value.
    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The tag starting at `text[start]` ('<'), and the index just past its '>'.
std::optional<std::pair<Tag, std::size_t>> ReadTag(const std::u32string& text, std::size_t start) {
    const std::size_t end = text.find(U'>', start + 1);
    if (end == std::u32string::npos) return std::nullopt;
    std::u32string body = text.substr(start + 1, end - start - 1);
    Tag tag;
    if (!body.empty() && body.front() == U'/') {
        tag.closing = true;
        body.erase(0, 1);
    }
    const std::size_t equals = body.find(U'=');
    // Without '=' the position is npos and the whole body becomes the name.
    tag.name = body.substr(0, equals);
    // Only the name is lowercased, and only its ASCII letters; a link's id keeps its case.
    std::transform(tag.name.begin(), tag.name.end(), tag.name.begin(), Lower);
    if (equals != std::u32string::npos) tag.value = StripQuotes(body.substr(equals + 1));
    // This keeps ordinary comparisons readable: in "a < b and c > d" the name would contain
    // spaces, so the text stays. In "<<b>" the first '<' is rejected and shown, and <b> is then
    // read by itself.
    if (tag.name.empty() || tag.name.find_first_of(U" <") != std::u32string::npos) return std::nullopt;
    return std::make_pair(std::move(tag), end + 1);
}

bool IsStyleTag(const std::u32string& name) {
    return std::find(kStyleTags.begin(), kStyleTags.end(), name) != kStyleTags.end();
}

class Parser {
public:
    RichTextMarkup::Parsed Run(const std::u32string& text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == U'<') {
                if (const auto tag = ReadTag(text, i); tag && Apply(tag->first)) {
                    i = tag->second;
                    continue;
                }
            }
            parsed_.visible.push_back(text[i]);
            ++i;
        }
        // A link that is never closed runs to the end of the text.
        CloseLink();
        // The result is moved out, so a Parser serves a single text.
        return std::move(parsed_);
    }

private:
    bool Apply(const Tag& tag) {
        if (tag.name == U"link") {
            // Opening a link ends the one before, so spans never overlap; a closing tag with none
            // open is dropped silently.
            CloseLink();
            if (!tag.closing)
                open_ = RichTextMarkup::Link{Utf8::Encode(tag.value), {}, parsed_.visible.size(), 0};
            return true;
        }
        if (tag.name == U"br" && !tag.closing) {
            // The break is a visible character and counts towards an open link's length.
            parsed_.visible.push_back(U'\n');
            return true;
        }
        return IsStyleTag(tag.name);
    }
    void CloseLink() {
        if (!open_) return;
        // For ab<link="x">cd</link> the link has first 2, count 2 and text "cd".
        open_->count = parsed_.visible.size() - open_->first;
        open_->text = Utf8::Encode(std::u32string_view(parsed_.visible).substr(open_->first, open_->count));
        parsed_.links.push_back(std::move(*open_));
        open_.reset();
    }

    RichTextMarkup::Parsed parsed_;
    std::optional<RichTextMarkup::Link> open_;
};

}  // namespace

RichTextMarkup::Parsed RichTextMarkup::Parse(std::string_view markup, bool richText) {
    const std::u32string text = Utf8::Decode(markup);
    if (!richText) return {text, {}};
    return Parser().Run(text);
}

}  // namespace engine::ui

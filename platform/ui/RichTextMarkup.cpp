#include "platform/ui/RichTextMarkup.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/ui/Utf8.h"

namespace engine::ui {

namespace {

constexpr std::array<std::u32string_view, 21> kTagNames{
    U"link",     U"br",      U"b",    U"i",         U"u",         U"s",         U"color",
    U"size",     U"sub",     U"sup",  U"mark",      U"alpha",     U"font",      U"align",
    U"material", U"voffset", U"nobr", U"lowercase", U"uppercase", U"smallcaps", U"cspace"};
constexpr std::size_t LongestTagName() {
    std::size_t longest = 0;
    for (const std::u32string_view name : kTagNames) longest = std::max(longest, name.size());
    return longest;
}

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

std::u32string_view StripQuotes(std::u32string_view value) {
    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// One pass over the text. A tag is '<', an optional '/', a known name, an optional "=value", then
// the first '>' after it. Names are checked before any search for the '>', and that search only
// moves forward, so every character is looked at a bounded number of times however many '<' the
// text holds.
class Parser {
public:
    explicit Parser(const std::u32string& text) : text_(text) {}

    RichTextMarkup::Parsed Run() {
        std::size_t i = 0;
        while (i < text_.size()) {
            const char32_t c = Read(i);
            if (c == U'<') {
                if (const auto next = TryTag(i)) {
                    i = *next;
                    continue;
                }
            }
            parsed_.visible.push_back(c);
            ++i;
        }
        CloseLink();
        parsed_.charactersRead = read_;
        return std::move(parsed_);
    }

private:
    struct Tag {
        std::u32string name;
        bool closing = false;
        std::size_t valueStart = 0;  // past the '='; equal to `end` without a value
        std::size_t end = 0;         // the '>'
    };

    char32_t Read(std::size_t at) {
        ++read_;
        return text_[at];
    }

    // Applies the tag at `start` ('<') and gives the index past it; none when it is literal text.
    std::optional<std::size_t> TryTag(std::size_t start) {
        const auto tag = ReadTag(start);
        if (!tag || !Apply(*tag)) return std::nullopt;
        return tag->end + 1;
    }

    std::optional<Tag> ReadTag(std::size_t start) {
        Tag tag;
        std::size_t at = start + 1;
        if (at < text_.size() && Read(at) == U'/') {
            tag.closing = true;
            ++at;
        }
        while (at < text_.size() && tag.name.size() <= LongestTagName()) {
            const char32_t c = Read(at);
            if (!IsAsciiLetter(c)) break;
            tag.name.push_back(Lower(c));
            ++at;
        }
        if (at >= text_.size() || std::find(kTagNames.begin(), kTagNames.end(), tag.name) == kTagNames.end())
            return std::nullopt;
        const char32_t stop = Read(at);
        if (stop == U'>') {
            tag.valueStart = tag.end = at;
            return tag;
        }
        if (stop != U'=') return std::nullopt;
        tag.valueStart = at + 1;
        const auto end = CloseFrom(tag.valueStart);
        if (!end) return std::nullopt;
        tag.end = *end;
        return tag;
    }

    // The first '>' at or after `from`. Calls come with growing `from` (each past the last one's
    // name), so the answer of the last search holds until `from` passes it, and a new search starts
    // beyond the text the last one looked at.
    std::optional<std::size_t> CloseFrom(std::size_t from) {
        if (searchedFrom_ && *searchedFrom_ <= from && (!close_ || *close_ >= from)) return close_;
        searchedFrom_ = from;
        close_.reset();
        for (std::size_t at = from; at < text_.size(); ++at) {
            if (Read(at) == U'>') {
                close_ = at;
                break;
            }
        }
        return close_;
    }

    bool Apply(const Tag& tag) {
        if (tag.name == U"link") {
            CloseLink();
            if (!tag.closing) {
                const std::u32string_view value(text_.data() + tag.valueStart, tag.end - tag.valueStart);
                read_ += value.size();
                open_ = RichTextMarkup::Link{Utf8::Encode(StripQuotes(value)), {}, parsed_.visible.size(), 0};
            }
            return true;
        }
        if (tag.name == U"br") {
            if (tag.closing) return false;
            parsed_.visible.push_back(U'\n');
        }
        return true;
    }

    void CloseLink() {
        if (!open_) return;
        open_->count = parsed_.visible.size() - open_->first;
        open_->text = Utf8::Encode(std::u32string_view(parsed_.visible).substr(open_->first, open_->count));
        parsed_.links.push_back(std::move(*open_));
        open_.reset();
    }

    const std::u32string& text_;
    RichTextMarkup::Parsed parsed_;
    std::optional<RichTextMarkup::Link> open_;
    std::size_t read_ = 0;
    std::optional<std::size_t> searchedFrom_;
    std::optional<std::size_t> close_;
};

}  // namespace

RichTextMarkup::Parsed RichTextMarkup::Parse(std::string_view markup, bool richText) {
    std::u32string text = Utf8::Decode(markup);
    if (!richText) {
        const std::size_t read = text.size();
        return {std::move(text), {}, read};
    }
    return Parser(text).Run();
}

}  // namespace engine::ui

// Rich-text markup of the texts on screen, some of which come from servers (the notices of the
// server-configuration document) or from a downloaded package.
// Each link's span lies inside the visible text, and the parse looks at no more than four characters
// per byte of markup, whatever the markup holds: it stays linear in the text's length
// (`scripts/fuzz` also runs this target under a tight time bound per input).
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/ui/RichTextMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view markup = bingo::fuzz::Text(data, size);
    for (const bool richText : {true, false}) {
        const auto parsed = engine::ui::RichTextMarkup::Parse(markup, richText);
        if (parsed.charactersRead > 4 * markup.size()) std::abort();
        for (const auto& link : parsed.links) {
            if (link.first > parsed.visible.size() || link.count > parsed.visible.size() - link.first)
                std::abort();
        }
    }
    return 0;
}

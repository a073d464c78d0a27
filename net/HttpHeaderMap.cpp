/*
 * Keeps headers in a plain vector and searches it from the front. Set replaces a match before it
 * would append, so a name occurs once.
 */
#include "net/HttpHeaderMap.h"

#include <algorithm>

#include "platform/web/Headers.h"

namespace bingo {

void HttpHeaderMap::Set(std::string_view name, std::string value) {
    for (Entry& entry : entries_) {
        if (web::Headers::NamesEqual(entry.first, name)) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(name), std::move(value));
}

void HttpHeaderMap::Remove(std::string_view name) {
    std::erase_if(entries_,
                  [name](const Entry& entry) { return web::Headers::NamesEqual(entry.first, name); });
}

// The pointer leads into the vector, so a later Set, Remove or Clear can invalidate it.
const std::string* HttpHeaderMap::Get(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (web::Headers::NamesEqual(entry.first, name)) return &entry.second;
    }
    return nullptr;
}

}  // namespace bingo

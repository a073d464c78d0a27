/*
 * Checks a slash-separated name one segment at a time.
 */
#include "platform/engine/SafeName.h"

#include <algorithm>

namespace engine {

bool IsSafeRelativeName(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The `<=` catches a trailing slash: for "a/" the second round starts at 2, the size, and
    // finds an empty segment.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine

/*
 * Checks names and versions by length and characters, and joins URL parts without checking them.
 */
#include "platform/packages/NameRules.h"

#include <algorithm>

#include "platform/engine/SafeName.h"

namespace pkg {

bool NameRules::IsSafeRelativeName(std::string_view name) {
    constexpr std::size_t kMaximumLength = 255;
    return name.size() <= kMaximumLength && engine::IsSafeRelativeName(name);
}

bool NameRules::IsSafeVersion(std::string_view version) {
    constexpr std::size_t kMaximumLength = 64;
    // Dots are allowed characters, so "." and ".." need their own test.
    if (version.empty() || version.size() > kMaximumLength || version == "." || version == "..") return false;
    return std::all_of(version.begin(), version.end(), [](char c) {
        // No separator is in this set, so a version stays a single path segment.
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
               c == '_' || c == '-';
    });
}

std::string NameRules::JoinUrl(std::string_view root, std::string_view name) {
    std::string url(root);
    // An empty root also gets the slash: "" and "a" give "/a".
    if (url.empty() || url.back() != '/') url.push_back('/');
    url.append(name);
    return url;
}

}  // namespace pkg

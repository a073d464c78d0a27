#include "platform/packages/NameRules.h"

#include <algorithm>

namespace pkg {

bool NameRules::IsSafeRelativeName(std::string_view name) {
    constexpr std::size_t kMaximumLength = 255;
    if (name.empty() || name.size() > kMaximumLength) return false;
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

bool NameRules::IsSafeVersion(std::string_view version) {
    constexpr std::size_t kMaximumLength = 64;
    if (version.empty() || version.size() > kMaximumLength || version == "." || version == "..") return false;
    return std::all_of(version.begin(), version.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
               c == '_' || c == '-';
    });
}

std::string NameRules::JoinUrl(std::string_view root, std::string_view name) {
    std::string url(root);
    if (url.empty() || url.back() != '/') url.push_back('/');
    url.append(name);
    return url;
}

}  // namespace pkg

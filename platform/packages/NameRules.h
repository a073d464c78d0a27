#pragma once

#include <string>
#include <string_view>

namespace pkg {

// What the package system accepts from a manifest or a server before it turns the text into a URL or a
// file path.
class NameRules {
public:
    // A relative name whose segments (split at "/") are neither empty, "." nor "..", with no backslash
    // and no NUL, at most 255 characters: it can never leave the folder it is joined to.
    static bool IsSafeRelativeName(std::string_view name);
    // A version text: 1 to 64 of [A-Za-z0-9._-], not "." or "..".
    static bool IsSafeVersion(std::string_view version);
    // Root and name joined by one "/" (a root that already ends with "/" gets no second one).
    static std::string JoinUrl(std::string_view root, std::string_view name);
};

}  // namespace pkg

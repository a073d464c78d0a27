#pragma once

#include <string_view>

namespace engine {

// Whether a name can be joined below a root folder without leaving it: not empty, no leading "/",
// no empty, "." or ".." segment, no backslash and no NUL. Every reader of names that come from data
// (built-in resources, package manifests, resource manifests) applies this one rule.
bool IsSafeRelativeName(std::string_view name);

}  // namespace engine

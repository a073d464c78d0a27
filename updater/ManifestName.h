#pragma once

#include <string_view>

namespace bingo {

// Whether a manifest entry's name may serve as a path below the writable root: not empty, no leading
// "/", no empty, "." or ".." segment, no backslash or NUL, and none of the updater's own records
// (the app-info record, the local manifests and file lists, anything in the download cache). Every
// reader of manifest names applies this one rule before the name touches the file system.
bool IsSafeRelativePath(std::string_view name);

}  // namespace bingo

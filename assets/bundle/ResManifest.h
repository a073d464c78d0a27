#pragma once

#include <string_view>
#include <vector>

#include "assets/bundle/ABTableItem.h"

namespace tessaro::assetbundlemanager::runtime {

// The bundle table "file_list.x": {"Tables": [{"Name": ..., "Dependencies": [...]}, ...]}. Other keys
// are ignored. The table lists direct dependencies only; a bundle whose dependencies have
// dependencies of their own needs them listed too (the table writer flattens them).
class ResManifest {
public:
    // A `FormatError` for text that is not such a table, or a name that may not be a relative path
    // (empty, absolute, "." or ".." segments, backslash, NUL): bundle names become file paths.
    static ResManifest FromJson(std::string_view json);

    std::vector<bingo::ABTableItem> Tables;
};

}  // namespace tessaro::assetbundlemanager::runtime

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "updater/FileMD5Pair.h"

namespace bingo {

// A list of file sets with one digest each: the target list shipped with the app, and the local
// record of the sets downloaded, whose `md5` names the target list it belongs to. JSON whose keys
// are the field names; names compare ordinally.
class DeferredDownloadFileListConfig {
public:
    // Missing members keep their defaults; text that is not such a record is a `FormatError`.
    static DeferredDownloadFileListConfig FromJson(std::string_view json);
    // Compact JSON, members in the order md5, files, and fileName, md5 in each entry.
    std::string ToJson() const;

    bool Exist(std::string_view name) const;
    // The digest of the first set of that name; none when there is none.
    std::optional<std::string> GetFileSetMD5(std::string_view name) const;
    // Replaces the digest of the first set of that name, or appends the set.
    void AddOrUpdate(std::string_view name, std::string_view md5);

    std::string md5;
    std::vector<FileMD5Pair> files;
};

}  // namespace bingo

/*
 * Maps a request path to a regular file under the root folder, or to nothing, and derives a
 * content type from the file's extension.
 */
#include "devserver/ContentFolder.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <system_error>

namespace bingo::devserver {

std::optional<std::filesystem::path> ContentFolder::Resolve(const std::string& urlPath) const {
    if (urlPath.find('\0') != std::string::npos) return std::nullopt;
    // Drops the leading slash, since joining an absolute path would replace the root.
    const std::filesystem::path relative = std::filesystem::path(urlPath).relative_path();
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    std::error_code error;
    const auto root = std::filesystem::weakly_canonical(root_, error);
    if (error) return std::nullopt;
    // Symbolic links are resolved here, so a link leading out of the root fails the comparison
    // below.
    const auto file = std::filesystem::weakly_canonical(root / relative, error);
    if (error) return std::nullopt;
    // Compares whole components: /srv/content2 is not inside /srv/content. A root ending in a
    // slash has an empty last component, which is allowed to differ.
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    const bool inside = rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
    if (!inside || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

std::string ContentFolder::ContentTypeOf(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> kTypes{{".json", "application/json"},
                                                           {".txt", "text/plain"},
                                                           {".html", "text/html"},
                                                           {".xml", "application/xml"}};
    // The match is case-sensitive and includes the dot, so .JSON gets the fallback type.
    const auto found = kTypes.find(file.extension().string());
    return found != kTypes.end() ? found->second : "application/octet-stream";
}

}  // namespace bingo::devserver

#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// Folders packed as a tar archive inside a gzip stream, and unpacked again safely. Errors are
// std::runtime_error (std::system_error for the file system).
class FolderArchive {
public:
    struct Entry {
        std::string name;            // the name in the archive, "/" between names
        std::filesystem::path file;  // the regular file whose bytes it holds
    };
    struct Limits {
        std::size_t maxBytes;  // all files' bytes together
        std::size_t maxEntries;
    };

    // Writes the entries in order; the target is replaced in one step once all of it is written.
    static void Write(const std::vector<Entry>& entries, const std::filesystem::path& target);
    // Checks every entry first (names, kinds, limits and the stream's integrity), then extracts. Only
    // files and folders are accepted; nothing is written through an existing link.
    static void Extract(const std::filesystem::path& archive, const std::filesystem::path& folder,
                        Limits limits);

    // The relative path an entry name stands for; throws for an empty or absolute name or one with a
    // ".." step.
    static std::filesystem::path SafeRelativePath(std::string_view name);
};

}  // namespace bingo

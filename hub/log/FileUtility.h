#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace bingo {

// The guarded file operations of the log parts: each first tests whether there is anything to do.
// Failures of the file system itself are std::filesystem::filesystem_error (or std::system_error).
class FileUtility {
public:
    // Creates the folder with every missing parent, when it does not exist.
    static void CreateDirectory(const std::filesystem::path& directory);
    // Deletes the folder with everything in it, when it exists; links inside are removed, never followed.
    static void DeleteDirectory(const std::filesystem::path& directory);
    static void DeleteFile(const std::filesystem::path& path);
    // `CreateDirectory` of the file's parent folder.
    static void CreateFileDirectory(const std::filesystem::path& filePath);
    // Replaces the file with `content` (UTF-8, no byte-order mark), creating the parent folder. The
    // file is replaced in one step, so a failed write leaves the old content, not a cut one.
    static void CreateFile(const std::filesystem::path& filePath, std::string_view content);
    // The file's text, or the empty text when there is no such file.
    static std::string ReadFile(const std::filesystem::path& filePath);
    static std::int64_t GetFileSize(const std::filesystem::path& filePath);
};

}  // namespace bingo

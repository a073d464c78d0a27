#include "hub/log/FileUtility.h"

#include <span>
#include <vector>

#include "core/AtomicFileWriter.h"
#include "core/FileReader.h"

namespace bingo {

namespace fs = std::filesystem;

void FileUtility::CreateDirectory(const fs::path& directory) {
    if (!fs::is_directory(directory)) fs::create_directories(directory);
}

void FileUtility::DeleteDirectory(const fs::path& directory) {
    if (fs::is_directory(fs::symlink_status(directory))) fs::remove_all(directory);
}

void FileUtility::DeleteFile(const fs::path& path) {
    const fs::file_status status = fs::symlink_status(path);
    if (fs::exists(status) && !fs::is_directory(status)) fs::remove(path);
}

void FileUtility::CreateFileDirectory(const fs::path& filePath) {
    if (filePath.has_parent_path()) CreateDirectory(filePath.parent_path());
}

void FileUtility::CreateFile(const fs::path& filePath, std::string_view content) {
    CreateFileDirectory(filePath);
    AtomicFileWriter writer(filePath);
    writer.Write(std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
    writer.Commit();
}

std::string FileUtility::ReadFile(const fs::path& filePath) {
    if (!fs::is_regular_file(filePath)) return {};
    FileReader reader(filePath);
    std::string text;
    std::vector<std::uint8_t> chunk(64 * 1024);
    while (const std::size_t n = reader.Read(chunk))
        text.append(reinterpret_cast<const char*>(chunk.data()), n);
    return text;
}

std::int64_t FileUtility::GetFileSize(const fs::path& filePath) {
    return static_cast<std::int64_t>(fs::file_size(filePath));
}

}  // namespace bingo

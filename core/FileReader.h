#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace bingo {

// A file opened for reading only. Unlike a stream, it reports every read error (a folder, a device
// fault) as an exception instead of an early end, so a failed read is never taken for short content.
class FileReader {
public:
    // Throws std::system_error, naming the path, when the file cannot be opened.
    explicit FileReader(const std::filesystem::path& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Fills as much of `buffer` as the file still holds; 0 only at the end of the file.
    std::size_t Read(std::span<std::uint8_t> buffer);
    // Fills all of `buffer`, or throws std::runtime_error when the file ends first.
    void ReadExactly(std::span<std::uint8_t> buffer);
    // The file's size now, in bytes.
    std::uint64_t Size() const;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace bingo

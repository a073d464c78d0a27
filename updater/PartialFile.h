#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace bingo {

// The partial file of a download, open for appending: it keeps what has arrived across attempts and
// restarts. Every failure (no permission, full storage, the file size limit) is a std::system_error
// naming the path; the descriptor is closed with the object.
class PartialFile {
public:
    // Opens the file, creating it when missing.
    explicit PartialFile(std::filesystem::path path);
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // The bytes it holds.
    std::uint64_t Size() const { return size_; }
    void Append(std::span<const std::uint8_t> bytes);
    // Empties it, for a download that starts again from the first byte.
    void Truncate();
    // Flushes the content to storage and closes it; nothing may be written afterwards.
    void Close();

private:
    std::filesystem::path path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace bingo

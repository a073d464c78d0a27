#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace bingo {

// Compression routines offered to the game module; the shell itself packs its logs with `ZipFile`.
// Every call has its own work space, so calls may run on several threads at once.
//
// The file and folder routines report failure as false (the error is logged) and never leave a
// partial target: a file target is replaced in one step, only once all of it is written.
class ZipUtility {
public:
    // What `Decompress` and `UnzipFolder` produce at most, against inputs that inflate without end.
    static constexpr std::size_t kMaxDecompressedSize = 256u * 1024 * 1024;
    static constexpr std::size_t kMaxUnzippedFolderSize = 1024u * 1024 * 1024;
    static constexpr std::size_t kMaxUnzippedEntries = 100'000;

    // One bzip2 stream of 900,000-byte blocks, created or overwritten.
    static bool ZipFile(const std::filesystem::path& srcFileName, const std::filesystem::path& zipFileName);
    static bool UnzipFile(const std::filesystem::path& zipFileName,
                          const std::filesystem::path& unzipFileName);

    // A zlib stream (two-byte header, Adler-32 trailer) at level 9.
    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> content);
    static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> content);
    // The zlib stream in `count` bytes from `offset`. Throws std::out_of_range when that range is not
    // inside `content`, std::runtime_error for input that is corrupt or ends before its stream, and
    // std::length_error for output beyond `maxSize`.
    static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> content, std::size_t offset,
                                                std::size_t count,
                                                std::size_t maxSize = kMaxDecompressedSize);

    // A tar archive inside a gzip stream: every file below the folder (only those directly in it
    // without `recursive`), each named by its path relative to the folder with "/" between names.
    // Links are not followed and not archived.
    static bool ZipFolder(const std::filesystem::path& srcFolder, const std::filesystem::path& zipFileName,
                          bool recursive);
    // Extracts a tar archive inside a gzip stream into the folder. The whole archive is checked before
    // anything is written: an entry with an absolute name or a ".." step, a link or any entry that is
    // neither a file nor a folder fails it, and nothing is written through an existing link.
    static bool UnzipFolder(const std::filesystem::path& zipFileName,
                            const std::filesystem::path& unzipFolderName);

    // The files directly in the folder first (in name order), then those of each subfolder (in name
    // order) gathered the same way. Links to folders are not followed.
    static std::vector<std::string> GetFilesRecursive(const std::filesystem::path& directory);
};

}  // namespace bingo

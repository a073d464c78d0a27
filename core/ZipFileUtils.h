#pragma once

#include <cstdint>
#include <filesystem>
#include <future>

#include "core/FileCompression.h"

namespace bingo {

// Compresses one file into another and back, in gzip or bzip2 form, reporting the outcome as a flag.
// Nothing here is shared, so calls may run on any thread at once on different files. A failure
// leaves no partial target: the target is replaced only once all of it has been written.
class ZipFileUtils {
public:
    enum class ZipEnum : std::int32_t { BZIP2 = 0, GZIP = 1 };

    // Gzip: one member (RFC 1952). Bzip2: one stream of 900,000-byte blocks. The target is created or
    // overwritten. False when anything fails, and for a kind that is neither, which touches no file.
    static bool ZipFile(const std::filesystem::path& srcFileName, const std::filesystem::path& zipFileName,
                        ZipEnum zipEnum);
    // False when anything fails, including input that is not a complete stream of the kind and
    // output beyond `maxOutput` bytes.
    static bool UnZipFile(const std::filesystem::path& zipFileName,
                          const std::filesystem::path& unzipFileName, ZipEnum zipEnum,
                          std::uint64_t maxOutput = FileCompression::kDefaultMaxOutput);
    // Runs `ZipFile` on a worker thread; the future holds its result.
    [[nodiscard]] static std::future<bool> AsyncZipFile(std::filesystem::path srcFileName,
                                                        std::filesystem::path zipFileName, ZipEnum zipEnum);
};

}  // namespace bingo

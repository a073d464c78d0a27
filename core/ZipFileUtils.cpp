/*
 * Turns the throwing calls of `FileCompression` into true or false results. Both directions map
 * the requested kind to a format, then do the file work inside a wrapper that catches its
 * exceptions; the asynchronous form runs the same compression on another thread.
 */
#include "core/ZipFileUtils.h"

#include <exception>
#include <optional>

#include "core/FileCompression.h"

namespace bingo {
namespace {

std::optional<FileCompression::Format> FormatOf(ZipFileUtils::ZipEnum zipEnum) {
    switch (zipEnum) {
        case ZipFileUtils::ZipEnum::BZIP2:
            return FileCompression::Format::Bzip2;
        case ZipFileUtils::ZipEnum::GZIP:
            return FileCompression::Format::Gzip;
    }
    // Reached by a number cast to the enum that matches neither kind, such as 2.
    return std::nullopt;
}

template <class Operation>
bool Succeeds(Operation operation) {
    try {
        operation();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool ZipFileUtils::ZipFile(const std::filesystem::path& srcFileName, const std::filesystem::path& zipFileName,
                           ZipEnum zipEnum) {
    const auto format = FormatOf(zipEnum);
    // The `&&` stops at an empty format, so `*format` is read only when there is one.
    return format && Succeeds([&] { FileCompression::Compress(srcFileName, zipFileName, *format); });
}

bool ZipFileUtils::UnZipFile(const std::filesystem::path& zipFileName,
                             const std::filesystem::path& unzipFileName, ZipEnum zipEnum,
                             std::uint64_t maxOutput) {
    const auto format = FormatOf(zipEnum);
    return format &&
           Succeeds([&] { FileCompression::Decompress(zipFileName, unzipFileName, *format, maxOutput); });
}

std::future<bool> ZipFileUtils::AsyncZipFile(std::filesystem::path srcFileName,
                                             std::filesystem::path zipFileName, ZipEnum zipEnum) {
    // The task owns its paths, so the caller's may go away. The returned future waits for the task
    // when destroyed.
    return std::async(std::launch::async, [src = std::move(srcFileName), zip = std::move(zipFileName),
                                           zipEnum] { return ZipFile(src, zip, zipEnum); });
}

}  // namespace bingo

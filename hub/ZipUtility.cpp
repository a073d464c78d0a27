#include "hub/ZipUtility.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <zlib.h>

#include "core/BLog.h"
#include "core/FileCompression.h"
#include "hub/CacheUtility.h"
#include "hub/FolderArchive.h"

namespace bingo {

namespace fs = std::filesystem;

namespace {

constexpr int kLevel = 9;
constexpr std::size_t kWorkBuffer = 16 * 1024;

template <class Operation>
bool Logged(Operation operation) {
    try {
        operation();
        return true;
    } catch (const std::exception& error) {
        BLog::Exception(error, "");
        return false;
    }
}

// Feeds zlib at most this much at a time: its counters are 32 bits wide.
uInt Portion(std::size_t left) { return static_cast<uInt>(std::min<std::size_t>(left, 1u << 30)); }

}  // namespace

bool ZipUtility::ZipFile(const fs::path& srcFileName, const fs::path& zipFileName) {
    return Logged(
        [&] { FileCompression::Compress(srcFileName, zipFileName, FileCompression::Format::Bzip2); });
}

bool ZipUtility::UnzipFile(const fs::path& zipFileName, const fs::path& unzipFileName) {
    return Logged(
        [&] { FileCompression::Decompress(zipFileName, unzipFileName, FileCompression::Format::Bzip2); });
}

std::vector<std::uint8_t> ZipUtility::Compress(std::span<const std::uint8_t> content) {
    z_stream stream{};
    if (deflateInit(&stream, kLevel) != Z_OK)
        throw std::runtime_error("ZipUtility: cannot start the compressor");
    MemoryStream out = CacheUtility::GetStream(content.size());
    std::array<std::uint8_t, kWorkBuffer> work{};
    stream.next_in = const_cast<Bytef*>(content.data());  // zlib never writes through next_in
    std::size_t left = content.size();
    int code = Z_OK;
    while (code != Z_STREAM_END) {
        if (stream.avail_in == 0 && left > 0) {
            stream.avail_in = Portion(left);
            left -= stream.avail_in;
        }
        stream.next_out = work.data();
        stream.avail_out = static_cast<uInt>(work.size());
        code = deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (code == Z_STREAM_ERROR) {
            deflateEnd(&stream);
            throw std::runtime_error("ZipUtility: the compressor failed");
        }
        out.Write(std::span(work).first(work.size() - stream.avail_out));
    }
    deflateEnd(&stream);
    return out.ToArray();
}

std::vector<std::uint8_t> ZipUtility::Decompress(std::span<const std::uint8_t> content) {
    return Decompress(content, 0, content.size());
}

std::vector<std::uint8_t> ZipUtility::Decompress(std::span<const std::uint8_t> content, std::size_t offset,
                                                 std::size_t count, std::size_t maxSize) {
    if (offset > content.size() || count > content.size() - offset)
        throw std::out_of_range("ZipUtility::Decompress: offset and count lie outside the content");
    const std::span<const std::uint8_t> input = content.subspan(offset, count);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw std::runtime_error("ZipUtility: cannot start the decompressor");
    struct End {
        z_stream& stream;
        ~End() { inflateEnd(&stream); }
    } end{stream};

    MemoryStream out = CacheUtility::GetStream(input.size());
    std::array<std::uint8_t, kWorkBuffer> work{};
    stream.next_in = const_cast<Bytef*>(input.data());
    std::size_t left = input.size();
    for (;;) {
        if (stream.avail_in == 0 && left > 0) {
            stream.avail_in = Portion(left);
            left -= stream.avail_in;
        }
        stream.next_out = work.data();
        stream.avail_out = static_cast<uInt>(work.size());
        const int code = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = work.size() - stream.avail_out;
        if (produced > maxSize - std::min(maxSize, out.Length()))
            throw std::length_error("ZipUtility::Decompress: the content inflates beyond the allowed size");
        out.Write(std::span(work).first(produced));
        if (code == Z_STREAM_END) break;
        if (code == Z_DATA_ERROR || code == Z_NEED_DICT || code == Z_MEM_ERROR || code == Z_STREAM_ERROR) {
            throw std::runtime_error(std::string("ZipUtility::Decompress: corrupt content") +
                                     (stream.msg != nullptr ? std::string(": ") + stream.msg : ""));
        }
        // No progress is possible with fresh output space only when the input ran out: it was cut short.
        if (code == Z_BUF_ERROR)
            throw std::runtime_error("ZipUtility::Decompress: the content ends before its stream does");
    }
    return out.ToArray();
}

bool ZipUtility::ZipFolder(const fs::path& srcFolder, const fs::path& zipFileName, bool recursive) {
    return Logged([&] {
        if (!fs::is_directory(srcFolder))
            throw std::runtime_error("ZipUtility: no folder " + srcFolder.string());
        std::vector<FolderArchive::Entry> entries;
        if (recursive) {
            for (const std::string& file : GetFilesRecursive(srcFolder)) {
                entries.push_back({fs::path(file).lexically_relative(srcFolder).generic_string(), file});
            }
        } else {
            std::vector<fs::path> files;
            for (const auto& item : fs::directory_iterator(srcFolder)) {
                if (item.is_regular_file() && !item.is_symlink()) files.push_back(item.path());
            }
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files) entries.push_back({file.filename().string(), file});
        }
        FolderArchive::Write(entries, zipFileName);
    });
}

bool ZipUtility::UnzipFolder(const fs::path& zipFileName, const fs::path& unzipFolderName) {
    return Logged([&] {
        FolderArchive::Extract(zipFileName, unzipFolderName, {kMaxUnzippedFolderSize, kMaxUnzippedEntries});
    });
}

std::vector<std::string> ZipUtility::GetFilesRecursive(const fs::path& directory) {
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    for (const auto& item : fs::directory_iterator(directory)) {
        if (item.is_symlink()) continue;
        if (item.is_regular_file())
            files.push_back(item.path());
        else if (item.is_directory())
            folders.push_back(item.path());
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> found;
    found.reserve(files.size());
    for (const fs::path& file : files) found.push_back(file.string());
    for (const fs::path& folder : folders) {
        for (std::string& file : GetFilesRecursive(folder)) found.push_back(std::move(file));
    }
    return found;
}

}  // namespace bingo

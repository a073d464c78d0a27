#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "core/utilities/Digest.h"
#include "platform/engine/FileDescriptor.h"

namespace bingo {

// The partial file of a download, open for appending: it keeps what has arrived across attempts and
// restarts. With a digest it hashes its content as it grows (what it already held is read once on
// opening), so a whole file needs no second pass. Every failure (no permission, full storage, the
// file size limit) is a std::system_error naming the path.
class PartialFile {
public:
    // Opens the file, creating it when missing. A link at the path is never followed (it could lead
    // out of the data folder): it is removed and an empty file made in its place.
    PartialFile(std::filesystem::path path, bool withDigest);

    // The bytes it holds.
    std::uint64_t Size() const { return size_; }
    void Append(std::span<const std::uint8_t> bytes);
    // Empties it, for a download that starts again from the first byte.
    void Truncate();
    // Closes it; nothing may be written afterwards. Not flushed to storage: a file that a power loss
    // cuts short fails its length or digest check and is fetched again.
    void Close();
    // The MD5 of the content; only with a digest, once.
    std::string Md5();

private:
    std::filesystem::path path_;
    engine::FileDescriptor fd_;
    std::uint64_t size_ = 0;
    std::optional<tessaro::core::utilities::Digest> digest_;
};

}  // namespace bingo

#pragma once

#include <cstdint>
#include <filesystem>

namespace bingo {

// Streams one file through a gzip or bzip2 coder into another. Any failure (missing or unreadable
// source, corrupt or cut input, full storage) is an exception. The source is opened first, and the
// target is replaced in one step only on success, so a failure creates or damages no target.
class FileCompression {
public:
    enum class Format { Gzip, Bzip2 };
    // A few hundred kilobytes of hostile input can expand a thousand times; nothing the system
    // decompresses comes near this.
    static constexpr std::uint64_t kDefaultMaxOutput = 256ULL << 20;

    // Gzip: one member (RFC 1952) at zlib's default level. Bzip2: one stream of 900,000-byte blocks.
    static void Compress(const std::filesystem::path& source, const std::filesystem::path& target,
                         Format format);
    // Concatenated members or streams are read one after another, as the standard tools do; input
    // that ends before its stream does is corrupt, and so is output beyond `maxOutput` bytes.
    static void Decompress(const std::filesystem::path& source, const std::filesystem::path& target,
                           Format format, std::uint64_t maxOutput = kDefaultMaxOutput);
};

}  // namespace bingo

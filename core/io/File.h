#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/Encoding.h"

namespace tessaro::core::io {

// A file store whose files are scrambled with ChaCha20 so that casual readers can neither read nor
// edit them. This is scrambling, not encryption: every write draws a fresh key, block counter and
// nonce and stores them in the file's own header, so anyone who knows the format restores the
// content. Never keep anything secret here (tokens, session keys, passwords).
//
// Layout, integers little-endian: key (32 bytes), block counter (uint32), nonce (12 bytes),
// content length n (int64), then the n content bytes XORed with the keystream.
//
// Each call keys a cipher of its own, so calls may run on several threads at once.
class File {
public:
    // The first three fields of a scrambled file.
    struct FileHeader {
        static constexpr std::size_t SIZE = 48;

        std::array<std::uint8_t, 32> key{};
        std::uint32_t blockCounter = 0;
        std::array<std::uint8_t, 12> nonce{};

        void Write(std::span<std::uint8_t, SIZE> writer) const;
        void Read(std::span<const std::uint8_t, SIZE> reader);
    };
    static constexpr std::size_t CONTENT_OFFSET = FileHeader::SIZE + sizeof(std::int64_t);
    // Block counters drawn for a header stay below this, far from the end of the counter.
    static constexpr std::uint32_t BLOCK_COUNTER_LIMIT = 2'147'483'647;

    // Replace the file in one step: a failed write leaves the old file as it was.
    static void WriteAllText(const std::filesystem::path& path, std::string_view contents);
    static void WriteAllText(const std::filesystem::path& path, std::string_view contents,
                             const Encoding& encoding);
    static void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // A missing file is a FileNotFoundError. A file whose length field is negative or does not
    // match the bytes that follow it, or whose block counter has too little keystream left for
    // them, is a std::runtime_error: damaged content is never returned.
    static std::string ReadAllText(const std::filesystem::path& path);
    static std::string ReadAllText(const std::filesystem::path& path, const Encoding& encoding);
    static std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path);

    // Whether a file (not a folder) exists at the path.
    static bool Exists(const std::filesystem::path& path);
    // Copies the file as it is (scrambled files stay scrambled). Without `overwrite` an existing
    // target is an error (std::filesystem::filesystem_error, as is any other failure).
    static void Copy(const std::filesystem::path& sourceFileName, const std::filesystem::path& destFileName,
                     bool overwrite = false);

    // UTF-8 without a byte-order mark; invalid byte sequences are errors.
    static const Encoding& UTF8();

    // A fresh random key and nonce and a block counter below BLOCK_COUNTER_LIMIT.
    static FileHeader CreateRandomHeader();
};

}  // namespace tessaro::core::io

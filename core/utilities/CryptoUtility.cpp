/*
 * Feeds a file or a byte span through a Digest and returns its hexadecimal text.
 */
#include "core/utilities/CryptoUtility.h"

#include <array>

#include "core/FileReader.h"
#include "core/utilities/Digest.h"

namespace tessaro::core::utilities {
namespace {

constexpr std::size_t kFileChunk = 64 * 1024;

}  // namespace

std::string CryptoUtility::GetHash(const std::filesystem::path& path, HashType type) {
    bingo::FileReader reader(path);
    Digest digest(type);
    // Memory use stays at one chunk whatever the file's size: 150,000 bytes need at least three
    // reads, and a read of zero bytes ends the loop.
    std::array<std::uint8_t, kFileChunk> chunk{};
    while (const std::size_t n = reader.Read(chunk)) digest.Update(std::span(chunk).first(n));
    return digest.FinishAsHex();
}

std::string CryptoUtility::GetHash(std::span<const std::uint8_t> bytes, HashType type) {
    Digest digest(type);
    digest.Update(bytes);
    return digest.FinishAsHex();
}

}  // namespace tessaro::core::utilities

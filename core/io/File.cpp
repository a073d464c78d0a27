#include "core/io/File.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "core/AtomicFileWriter.h"
#include "core/FileReader.h"
#include "core/LittleEndian.h"
#include "core/io/FileNotFoundError.h"
#include "core/io/Utf8Encoding.h"
#include "core/security/cryptography/ChaCha20.h"

namespace tessaro::core::io {
namespace {

using security::cryptography::ChaCha20;

// These offsets are the on-disk layout, with the key in bytes 0 to 31 and the counter in 32 to 35.
// Moving one makes existing files unreadable.
constexpr std::size_t kKeyOffset = 0;
constexpr std::size_t kCounterOffset = 32;
constexpr std::size_t kNonceOffset = 36;
constexpr std::size_t kLengthOffset = File::FileHeader::SIZE;
// Content is scrambled through a buffer of this size, so the caller's bytes stay untouched.
constexpr std::size_t kWriteChunk = 4 * ChaCha20::CACHE_SIZE;

// The header values carry no secret; the generator only has to make each file's keystream differ.
void GenerateRandomBytes(std::random_device& random, std::span<std::uint8_t> bytes) {
    // Draws `unsigned` values because the standard does not allow this distribution over 8-bit
    // types.
    std::uniform_int_distribution<unsigned> byte(0, 255);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
}

std::uint32_t GenerateBlockCounter(std::random_device& random) {
    // Both bounds are inclusive, hence the minus one that keeps the counter below the limit.
    return std::uniform_int_distribution<std::uint32_t>(0, File::BLOCK_COUNTER_LIMIT - 1)(random);
}

ChaCha20 InitCryptor(const File::FileHeader& header) {
    return ChaCha20(header.key, header.blockCounter, header.nonce);
}

[[noreturn]] void ThrowDamaged(const std::filesystem::path& path, const std::string& reason) {
    throw std::runtime_error("Scrambled file '" + path.string() + "' is damaged: " + reason + ".");
}

// Reads the length field and checks it against what the file really holds.
std::size_t ReadContentLength(std::span<const std::uint8_t> lengthField, std::uint64_t fileSize,
                              const std::filesystem::path& path) {
    // Loaded as signed and tested before the cast, which would turn -1 into a huge size.
    const auto length = bingo::LoadLittleEndian<std::int64_t>(lengthField);
    if (length < 0) ThrowDamaged(path, "its length field is negative");
    // Cannot wrap, as `ReadAllBytes` has already rejected files shorter than the prefix. A
    // 100-byte file must state 100 - 56 = 44.
    const std::uint64_t following = fileSize - File::CONTENT_OFFSET;
    if (static_cast<std::uint64_t>(length) != following) {
        ThrowDamaged(path, "its length field says " + std::to_string(length) + " bytes but " +
                               std::to_string(following) + " follow");
    }
    return static_cast<std::size_t>(length);
}

// The keystream left from a block counter before the 32-bit counter would run out.
std::uint64_t KeystreamLeft(std::uint32_t blockCounter) {
    return ((std::uint64_t{1} << 32) - blockCounter) * ChaCha20::BLOCK_SIZE;
}

}  // namespace

void File::FileHeader::Write(std::span<std::uint8_t, SIZE> writer) const {
    std::copy(key.begin(), key.end(), writer.begin() + kKeyOffset);
    bingo::StoreLittleEndian(blockCounter, writer.subspan(kCounterOffset, 4));
    std::copy(nonce.begin(), nonce.end(), writer.begin() + kNonceOffset);
}

void File::FileHeader::Read(std::span<const std::uint8_t, SIZE> reader) {
    std::copy_n(reader.begin() + kKeyOffset, key.size(), key.begin());
    blockCounter = bingo::LoadLittleEndian<std::uint32_t>(reader.subspan(kCounterOffset, 4));
    std::copy_n(reader.begin() + kNonceOffset, nonce.size(), nonce.begin());
}

void File::WriteAllText(const std::filesystem::path& path, std::string_view contents) {
    WriteAllText(path, contents, UTF8());
}

void File::WriteAllText(const std::filesystem::path& path, std::string_view contents,
                        const Encoding& encoding) {
    WriteAllBytes(path, encoding.GetBytes(contents));
}

void File::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const FileHeader header = CreateRandomHeader();
    std::array<std::uint8_t, CONTENT_OFFSET> prefix{};
    header.Write(std::span(prefix).first<FileHeader::SIZE>());
    // Scrambling keeps the size, so the plain byte count also describes what follows the prefix.
    bingo::StoreLittleEndian(static_cast<std::int64_t>(bytes.size()),
                             std::span(prefix).subspan(kLengthOffset));

    bingo::AtomicFileWriter writer(path);
    writer.Write(prefix);
    ChaCha20 cryptor = InitCryptor(header);
    std::array<std::uint8_t, kWriteChunk> chunk{};
    // One cryptor serves all pieces, so the keystream runs on across them and a read can undo it
    // in a single call. Empty input skips the loop and leaves just the prefix.
    for (std::size_t offset = 0; offset < bytes.size(); offset += chunk.size()) {
        const auto piece = bytes.subspan(offset, std::min(chunk.size(), bytes.size() - offset));
        const auto scrambled = std::span(chunk).first(piece.size());
        std::copy(piece.begin(), piece.end(), scrambled.begin());
        cryptor.EncryptOrDecrypt(scrambled);
        writer.Write(scrambled);
    }
    writer.Commit();
}

std::string File::ReadAllText(const std::filesystem::path& path) { return ReadAllText(path, UTF8()); }

std::string File::ReadAllText(const std::filesystem::path& path, const Encoding& encoding) {
    return encoding.GetString(ReadAllBytes(path));
}

std::vector<std::uint8_t> File::ReadAllBytes(const std::filesystem::path& path) {
    if (!Exists(path)) throw FileNotFoundError(path);
    bingo::FileReader reader(path);
    const std::uint64_t fileSize = reader.Size();
    if (fileSize < CONTENT_OFFSET) ThrowDamaged(path, "it is shorter than its 56-byte header");

    std::array<std::uint8_t, CONTENT_OFFSET> prefix{};
    reader.ReadExactly(prefix);
    FileHeader header;
    header.Read(std::span<const std::uint8_t>(prefix).first<FileHeader::SIZE>());
    const std::size_t length = ReadContentLength(std::span(prefix).subspan(kLengthOffset), fileSize, path);
    if (length > KeystreamLeft(header.blockCounter))
        ThrowDamaged(path, "its block counter leaves keystream for fewer bytes than it holds");
    std::vector<std::uint8_t> content(length);
    reader.ReadExactly(content);
    std::uint8_t extra = 0;
    if (reader.Read(std::span(&extra, 1)) != 0) ThrowDamaged(path, "it grew while it was read");

    InitCryptor(header).EncryptOrDecrypt(content);
    return content;
}

bool File::Exists(const std::filesystem::path& path) {
    // With an error code, `status` does not throw; a path that cannot be queried counts as absent.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

void File::Copy(const std::filesystem::path& sourceFileName, const std::filesystem::path& destFileName,
                bool overwrite) {
    const auto options =
        overwrite ? std::filesystem::copy_options::overwrite_existing : std::filesystem::copy_options::none;
    // Copies the raw bytes, header included, so the copy reads back with the same key. Without
    // `overwrite`, an existing destination throws.
    std::filesystem::copy_file(sourceFileName, destFileName, options);
}

const Encoding& File::UTF8() {
    static const Utf8Encoding utf8;
    return utf8;
}

// Called for each write, so saving the same content twice gives different bytes on disk.
File::FileHeader File::CreateRandomHeader() {
    std::random_device random;
    FileHeader header;
    GenerateRandomBytes(random, header.key);
    header.blockCounter = GenerateBlockCounter(random);
    GenerateRandomBytes(random, header.nonce);
    return header;
}

}  // namespace tessaro::core::io

#include "core/security/cryptography/ChaCha20.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "core/ArgumentError.h"
#include "core/LittleEndian.h"
#include "core/security/cryptography/ChaCha20Blocks.h"

namespace tessaro::core::security::cryptography {
namespace {

// "expand 32-byte k"
constexpr std::array<std::uint32_t, 4> kConstants = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};
constexpr std::uint64_t kBlocksPerCounter = std::uint64_t{1} << 32;

}  // namespace

ChaCha20::ChaCha20(std::span<const std::uint8_t> key, std::uint32_t blockCounter,
                   std::span<const std::uint8_t> nonce, ChaCha20Blocks::Kernel kernel)
    : kernel_(kernel) {
    if (!ChaCha20Blocks::Supported(kernel)) {
        throw std::invalid_argument(std::string("ChaCha20: this processor has no ") +
                                    ChaCha20Blocks::Name(kernel) + " kernel");
    }
    Reset(key, blockCounter, nonce);
}

void ChaCha20::Reset(std::span<const std::uint8_t> key, std::uint32_t blockCounter,
                     std::span<const std::uint8_t> nonce) {
    // Both sizes are checked before any member changes, so a rejected key or nonce leaves the
    // current stream usable.
    if (key.size() != KEY_SIZE) {
        throw bingo::ArgumentError("ChaCha20 keys must be 32 bytes (256 bits) long.", "Key");
    }
    if (nonce.size() != NONCE_SIZE) {
        throw bingo::ArgumentError("ChaCha20 nonces must be 12 bytes (96 bits) long.", "Nonce");
    }
    blockCounter_ = blockCounter;
    counterUsedUp_ = false;
    for (std::size_t i = 0; i < key_.size(); ++i) key_[i] = ToUInt32(key, 4 * i);
    for (std::size_t i = 0; i < nonce_.size(); ++i) nonce_[i] = ToUInt32(nonce, 4 * i);
    pos_ = 0;
    cached_ = 0;
}

void ChaCha20::EncryptOrDecrypt(std::span<std::uint8_t> data) { EncryptOrDecrypt(data, data.size()); }

void ChaCha20::EncryptOrDecrypt(std::span<std::uint8_t> data, std::size_t length) {
    if (length > data.size()) throw std::out_of_range("ChaCha20: length is beyond the data");
    RequireKeystream(length);
    // What an earlier call left of its last block comes first, then whole blocks straight into the
    // data, then a last piece through the cache.
    std::size_t offset = EncryptOrDecryptInternal(data, 0, length);
    if (const std::size_t blocks = (length - offset) / BLOCK_SIZE; blocks > 0) {
        ChaCha20Blocks::XorInto(TakeBlocks(blocks), blocks, data.data() + offset, kernel_);
        offset += blocks * BLOCK_SIZE;
    }
    if (offset < length) {
        Refill(length - offset);
        EncryptOrDecryptInternal(data, offset, length - offset);
    }
}

std::uint64_t ChaCha20::BlocksLeft() const { return counterUsedUp_ ? 0 : kBlocksPerCounter - blockCounter_; }

void ChaCha20::RequireKeystream(std::size_t length) const {
    const std::uint64_t bytesLeft = (cached_ - pos_) + BlocksLeft() * BLOCK_SIZE;
    if (length > bytesLeft) {
        throw std::length_error("ChaCha20: the 32-bit block counter is used up; reset with a new nonce");
    }
}

// XORs bytes at `offset` with the cached keystream from `pos_`, sixteen bytes at a time.
std::size_t ChaCha20::EncryptOrDecryptInternal(std::span<std::uint8_t> data, std::size_t offset,
                                               std::size_t length) {
    using Chunk = std::uint64_t __attribute__((vector_size(16)));
    length = std::min(length, cached_ - pos_);
    std::uint8_t* target = data.data() + offset;
    const std::uint8_t* stream = cache_.data() + pos_;
    std::size_t i = 0;
    for (; i + sizeof(Chunk) <= length; i += sizeof(Chunk)) {
        Chunk word;
        Chunk key;
        std::memcpy(&word, target + i, sizeof(word));
        std::memcpy(&key, stream + i, sizeof(key));
        word ^= key;
        std::memcpy(target + i, &word, sizeof(word));
    }
    for (; i < length; ++i) target[i] ^= stream[i];
    pos_ += length;
    return length;
}

ChaCha20Blocks::Input ChaCha20::TakeBlocks(std::size_t blocks) {
    ChaCha20Blocks::Input input{};
    std::copy(kConstants.begin(), kConstants.end(), input.begin());
    std::copy(key_.begin(), key_.end(), input.begin() + 4);
    input[12] = blockCounter_;
    std::copy(nonce_.begin(), nonce_.end(), input.begin() + 13);
    const std::uint64_t next = std::uint64_t{blockCounter_} + blocks;
    if (next == kBlocksPerCounter) counterUsedUp_ = true;
    blockCounter_ = static_cast<std::uint32_t>(next);
    return input;
}

void ChaCha20::Refill(std::size_t wanted) {
    // As many blocks as the call still needs, up to a full cache, and never past the counter's last
    // block: keystream is never reused.
    const std::size_t wantedBlocks = (wanted + BLOCK_SIZE - 1) / BLOCK_SIZE;
    const auto blocks = static_cast<std::size_t>(
        std::min<std::uint64_t>(std::min(CACHE_SIZE / BLOCK_SIZE, wantedBlocks), BlocksLeft()));
    ChaCha20Blocks::Generate(TakeBlocks(blocks), blocks, cache_.data(), kernel_);
    pos_ = 0;
    cached_ = blocks * BLOCK_SIZE;
}

std::uint32_t ChaCha20::ToUInt32(std::span<const std::uint8_t> buffer, std::size_t start) {
    return bingo::LoadLittleEndian<std::uint32_t>(buffer.subspan(start, 4));
}

}  // namespace tessaro::core::security::cryptography

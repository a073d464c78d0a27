#include "core/security/cryptography/ChaCha20.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "core/ArgumentError.h"
#include "core/LittleEndian.h"

namespace tessaro::core::security::cryptography {
namespace {

// "expand 32-byte k"
constexpr std::array<std::uint32_t, 4> kConstants = {0x61707865, 0x3320646e, 0x79622d32, 0x6b206574};
constexpr std::uint64_t kBlocksPerCounter = std::uint64_t{1} << 32;

}  // namespace

ChaCha20::ChaCha20(std::span<const std::uint8_t> key, std::uint32_t blockCounter,
                   std::span<const std::uint8_t> nonce) {
    Reset(key, blockCounter, nonce);
}

void ChaCha20::Reset(std::span<const std::uint8_t> key, std::uint32_t blockCounter,
                     std::span<const std::uint8_t> nonce) {
    if (key.size() != KEY_SIZE) {
        throw bingo::ArgumentError("ChaCha20 keys must be 32 bytes (256 bits) long.", "Key");
    }
    if (nonce.size() != NONCE_SIZE) {
        throw bingo::ArgumentError("ChaCha20 nonces must be 12 bytes (96 bits) long.", "Nonce");
    }
    blockCounter_ = blockCounter;
    counterUsedUp_ = false;
    for (std::size_t i = 0; i < key_.size(); ++i)
        key_[i] = ToUInt32(key, 4 * i);
    for (std::size_t i = 0; i < nonce_.size(); ++i)
        nonce_[i] = ToUInt32(nonce, 4 * i);
    state_.fill(0);
    prev_.fill(0);
    block_.fill(0);
    pos_ = static_cast<std::int32_t>(BLOCK_SIZE);
}

void ChaCha20::EncryptOrDecrypt(std::span<std::uint8_t> data) {
    EncryptOrDecrypt(data, data.size());
}

void ChaCha20::EncryptOrDecrypt(std::span<std::uint8_t> data, std::size_t length) {
    if (length > data.size())
        throw std::out_of_range("ChaCha20: length is beyond the data");
    RequireKeystream(length);
    for (std::size_t offset = 0; offset < length; offset += CACHE_SIZE) {
        EncryptOrDecryptInternal(data, offset, std::min(CACHE_SIZE, length - offset));
    }
}

void ChaCha20::RequireKeystream(std::size_t length) const {
    const std::uint64_t blocksLeft = counterUsedUp_ ? 0 : kBlocksPerCounter - blockCounter_;
    const std::uint64_t bytesLeft = (BLOCK_SIZE - static_cast<std::size_t>(pos_)) + blocksLeft * BLOCK_SIZE;
    if (length > bytesLeft) {
        throw std::length_error("ChaCha20: the 32-bit block counter is used up; reset with a new nonce");
    }
}

void ChaCha20::EncryptOrDecryptInternal(std::span<std::uint8_t> data, std::size_t offset,
                                        std::size_t length) {
    GetBytes(length);
    for (std::size_t i = 0; i < length; ++i)
        data[offset + i] ^= cache_[i];
}

void ChaCha20::GetBytes(std::size_t nrBytes) {
    std::size_t filled = 0;
    while (filled < nrBytes) {
        if (pos_ == static_cast<std::int32_t>(BLOCK_SIZE))
            NextBlock();
        const std::size_t available = BLOCK_SIZE - static_cast<std::size_t>(pos_);
        const std::size_t take = std::min(available, nrBytes - filled);
        std::copy_n(block_.begin() + pos_, take, cache_.begin() + static_cast<std::ptrdiff_t>(filled));
        pos_ += static_cast<std::int32_t>(take);
        filled += take;
    }
}

void ChaCha20::NextBlock() {
    std::copy(kConstants.begin(), kConstants.end(), state_.begin());
    std::copy(key_.begin(), key_.end(), state_.begin() + 4);
    state_[12] = blockCounter_;
    std::copy(nonce_.begin(), nonce_.end(), state_.begin() + 13);
    if (blockCounter_ == UINT32_MAX)
        counterUsedUp_ = true;
    ++blockCounter_;
    prev_ = state_;
    // The rounds work on a local copy, which the compiler keeps in registers.
    std::array<std::uint32_t, 16> x = state_;
    for (int round = 0; round < 10; ++round) {
        QuarterRound(x[0], x[4], x[8], x[12]);
        QuarterRound(x[1], x[5], x[9], x[13]);
        QuarterRound(x[2], x[6], x[10], x[14]);
        QuarterRound(x[3], x[7], x[11], x[15]);
        QuarterRound(x[0], x[5], x[10], x[15]);
        QuarterRound(x[1], x[6], x[11], x[12]);
        QuarterRound(x[2], x[7], x[8], x[13]);
        QuarterRound(x[3], x[4], x[9], x[14]);
    }
    for (std::size_t i = 0; i < state_.size(); ++i) {
        state_[i] = x[i] + prev_[i];
        bingo::StoreLittleEndian(state_[i], std::span(block_).subspan(4 * i, 4));
    }
    pos_ = 0;
}

std::uint32_t ChaCha20::ToUInt32(std::span<const std::uint8_t> buffer, std::size_t start) {
    return bingo::LoadLittleEndian<std::uint32_t>(buffer.subspan(start, 4));
}

}  // namespace tessaro::core::security::cryptography

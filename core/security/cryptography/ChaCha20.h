#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/security/cryptography/ChaCha20Blocks.h"

namespace tessaro::core::security::cryptography {

// The ChaCha20 stream cipher (RFC 7539, 20 rounds). Encryption and decryption are the same XOR
// with the keystream, which carries on across calls: two calls on 10 and 20 bytes give what one
// call on the 30 bytes gives. Whole blocks of data are XORed with keystream as it is made; the rest
// of a block waits in a fixed cache for the next call. Every buffer lives in the object, so
// scrambling allocates nothing. One object serves one stream at a time.
//
// The block counter is 32 bits wide; the cipher refuses to run past its last block rather than
// wrap round and reuse keystream.
class ChaCha20 {
public:
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr std::size_t NONCE_SIZE = 12;
    static constexpr std::size_t BLOCK_SIZE = 64;
    static constexpr std::size_t CACHE_SIZE = 1024;

    // Throws bingo::ArgumentError as `Reset` does. The block kernel is the best this processor runs
    // unless one is named (tests and benchmarks compare them); one it lacks is a std::invalid_argument.
    ChaCha20(std::span<const std::uint8_t> key, std::uint32_t blockCounter,
             std::span<const std::uint8_t> nonce, ChaCha20Blocks::Kernel kernel = ChaCha20Blocks::Best());

    // Starts a new keystream. A key that is not 32 bytes or a nonce that is not 12 bytes is a
    // bingo::ArgumentError for the parameter "Key" or "Nonce", and leaves the cipher as it was.
    void Reset(std::span<const std::uint8_t> key, std::uint32_t blockCounter,
               std::span<const std::uint8_t> nonce);

    // XORs `data` in place with the next keystream bytes.
    void EncryptOrDecrypt(std::span<std::uint8_t> data);
    // XORs the first `length` bytes of `data`; a length beyond `data` is a std::out_of_range.
    // Throws std::length_error, touching nothing, when the counter has too few blocks left.
    void EncryptOrDecrypt(std::span<std::uint8_t> data, std::size_t length);

private:
    void RequireKeystream(std::size_t length) const;
    // XORs up to `length` bytes at `offset` with cached keystream; returns how many.
    std::size_t EncryptOrDecryptInternal(std::span<std::uint8_t> data, std::size_t offset,
                                         std::size_t length);
    // The block function's input for the next `blocks` blocks, which the counter then moves past.
    ChaCha20Blocks::Input TakeBlocks(std::size_t blocks);
    std::uint64_t BlocksLeft() const;
    // Makes the next blocks of keystream for `wanted` more bytes, up to a full cache (fewer when the
    // counter runs out).
    void Refill(std::size_t wanted);
    static std::uint32_t ToUInt32(std::span<const std::uint8_t> buffer, std::size_t start);

    ChaCha20Blocks::Kernel kernel_;
    std::uint32_t blockCounter_ = 0;
    // Set once the block of counter 2^32 - 1 has been made: no fresh keystream is left.
    bool counterUsedUp_ = false;
    std::array<std::uint32_t, 3> nonce_{};
    std::array<std::uint32_t, 8> key_{};
    // Keystream made ahead for a piece shorter than a block; bytes [pos_, cached_) are still unused.
    std::array<std::uint8_t, CACHE_SIZE> cache_{};
    std::size_t pos_ = 0;
    std::size_t cached_ = 0;
};

}  // namespace tessaro::core::security::cryptography

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tessaro::core::security::cryptography {

// The ChaCha20 stream cipher (RFC 7539, 20 rounds). Encryption and decryption are the same XOR
// with the keystream, which carries on across calls: two calls on 10 and 20 bytes give what one
// call on the 30 bytes gives. Keystream is made into a fixed cache and every buffer lives in the
// object, so scrambling allocates nothing. One object serves one stream at a time.
//
// The block counter is 32 bits wide; the cipher refuses to run past its last block rather than
// wrap round and reuse keystream.
class ChaCha20 {
public:
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr std::size_t NONCE_SIZE = 12;
    static constexpr std::size_t BLOCK_SIZE = 64;
    static constexpr std::size_t CACHE_SIZE = 1024;

    // Throws bingo::ArgumentError as `Reset` does.
    ChaCha20(std::span<const std::uint8_t> key, std::uint32_t blockCounter,
             std::span<const std::uint8_t> nonce);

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
    void EncryptOrDecryptInternal(std::span<std::uint8_t> data, std::size_t offset, std::size_t length);
    // Makes the next blocks of keystream for `wanted` more bytes, up to a full cache (fewer when the
    // counter runs out).
    void Refill(std::size_t wanted);
    static std::uint32_t ToUInt32(std::span<const std::uint8_t> buffer, std::size_t start);

    std::uint32_t blockCounter_ = 0;
    // Set once the block of counter 2^32 - 1 has been made: no fresh keystream is left.
    bool counterUsedUp_ = false;
    std::array<std::uint32_t, 3> nonce_{};
    std::array<std::uint32_t, 8> key_{};
    // Keystream made ahead, sixteen blocks at a time; bytes [pos_, cached_) are still unused.
    std::array<std::uint8_t, CACHE_SIZE> cache_{};
    std::size_t pos_ = 0;
    std::size_t cached_ = 0;
};

}  // namespace tessaro::core::security::cryptography

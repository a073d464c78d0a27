#pragma once

// What every block kernel of ChaCha20Blocks shares: the double rounds over any word type (a plain
// word, or a vector of words with one lane per block) and putting keystream out. Everything here is
// inlined into each kernel, so it compiles for that kernel's instruction set.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tessaro::core::security::cryptography::chacha20 {

// Where a kernel puts its keystream: stored as it is, or XORed into the bytes already there.
enum class KeystreamSink { Write, Xor };

constexpr std::size_t kBlockBytes = 64;
constexpr int kDoubleRounds = 10;

// In place: a 256-bit vector passed by value would change the calling convention without AVX.
template <class V>
[[gnu::always_inline]] inline void XorRotate(V& v, const V& other, int bits) {
    v ^= other;
    v = (v << bits) | (v >> (32 - bits));
}

template <class V, int Bytes>
[[gnu::always_inline]] inline void XorRotateBytes(V& v, const V& other) {
#if defined(__GNUC__) && !defined(__clang__)
    // For eight lanes (AVX2), a rotation by whole bytes is one byte shuffle of each lane instead of
    // two shifts and an or. SSE2 has no byte shuffle, and AVX-512 rotates in one instruction anyway.
    if constexpr (sizeof(V) == 32) {
        using ByteVector = std::uint8_t __attribute__((vector_size(32)));
        ByteVector mask;
        for (std::size_t i = 0; i < sizeof(V); ++i)
            mask[i] = static_cast<std::uint8_t>((i & ~std::size_t{3}) | ((i + 4 - Bytes) & 3));
        v ^= other;
        v = __builtin_bit_cast(V, __builtin_shuffle(__builtin_bit_cast(ByteVector, v), mask));
        return;
    }
#endif
    XorRotate(v, other, 8 * Bytes);
}

template <class V>
[[gnu::always_inline]] inline void QuarterRound(V& a, V& b, V& c, V& d) {
    a += b;
    XorRotateBytes<V, 2>(d, a);
    c += d;
    XorRotate(b, c, 12);
    a += b;
    XorRotateBytes<V, 1>(d, a);
    c += d;
    XorRotate(b, c, 7);
}

template <class V>
[[gnu::always_inline]] inline void Rounds(V (&x)[16]) {
    for (int round = 0; round < kDoubleRounds; ++round) {
        QuarterRound(x[0], x[4], x[8], x[12]);
        QuarterRound(x[1], x[5], x[9], x[13]);
        QuarterRound(x[2], x[6], x[10], x[14]);
        QuarterRound(x[3], x[7], x[11], x[15]);
        QuarterRound(x[0], x[5], x[10], x[15]);
        QuarterRound(x[1], x[6], x[11], x[12]);
        QuarterRound(x[2], x[7], x[8], x[13]);
        QuarterRound(x[3], x[4], x[9], x[14]);
    }
}

// Keystream bytes in a vector to `out`: stored, or XORed into what is there.
template <KeystreamSink Sink, class V>
[[gnu::always_inline]] inline void Put(std::uint8_t* out, const V& keystream) {
    if constexpr (Sink == KeystreamSink::Xor) {
        V there;
        std::memcpy(&there, out, sizeof(there));
        there ^= keystream;
        std::memcpy(out, &there, sizeof(there));
    } else {
        std::memcpy(out, &keystream, sizeof(keystream));
    }
}

}  // namespace tessaro::core::security::cryptography::chacha20

#include "core/security/cryptography/ChaCha20Avx512.h"

namespace tessaro::core::security::cryptography {

#if defined(__x86_64__) || defined(__i386__)

namespace {

using chacha20::kBlockBytes;
using chacha20::KeystreamSink;

constexpr std::size_t kLanes = 16;

// The compiler's vector type, one lane per block. Written without intrinsics, which trip a false
// uninitialised-value warning in some compilers: with AVX-512 each rotation of the rounds is one
// instruction and each shuffle below one permute.
using Lanes16 = std::uint32_t __attribute__((vector_size(64)));

// Inside each group of four lanes: a0 b0 a1 b1 and a2 b2 a3 b3.
[[gnu::target("avx512f"), gnu::always_inline]] inline Lanes16 Low32(const Lanes16& a, const Lanes16& b) {
    return __builtin_shufflevector(a, b, 0, 16, 1, 17, 4, 20, 5, 21, 8, 24, 9, 25, 12, 28, 13, 29);
}
[[gnu::target("avx512f"), gnu::always_inline]] inline Lanes16 High32(const Lanes16& a, const Lanes16& b) {
    return __builtin_shufflevector(a, b, 2, 18, 3, 19, 6, 22, 7, 23, 10, 26, 11, 27, 14, 30, 15, 31);
}
// Inside each group of four lanes: a0 a1 b0 b1 and a2 a3 b2 b3.
[[gnu::target("avx512f"), gnu::always_inline]] inline Lanes16 Low64(const Lanes16& a, const Lanes16& b) {
    return __builtin_shufflevector(a, b, 0, 1, 16, 17, 4, 5, 20, 21, 8, 9, 24, 25, 12, 13, 28, 29);
}
[[gnu::target("avx512f"), gnu::always_inline]] inline Lanes16 High64(const Lanes16& a, const Lanes16& b) {
    return __builtin_shufflevector(a, b, 2, 3, 18, 19, 6, 7, 22, 23, 10, 11, 26, 27, 14, 15, 30, 31);
}
// Groups of four lanes: A0 A1 B0 B1, A2 A3 B2 B3, A0 A2 B0 B2 and A1 A3 B1 B3.
[[gnu::target("avx512f"), gnu::always_inline]] inline Lanes16 LowHalves(const Lanes16& a, const Lanes16& b) {
    return __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23);
}
[[gnu::target("avx512f"), gnu::always_inline]] inline Lanes16 HighHalves(const Lanes16& a, const Lanes16& b) {
    return __builtin_shufflevector(a, b, 8, 9, 10, 11, 12, 13, 14, 15, 24, 25, 26, 27, 28, 29, 30, 31);
}
[[gnu::target("avx512f"), gnu::always_inline]] inline Lanes16 EvenQuarters(const Lanes16& a,
                                                                           const Lanes16& b) {
    return __builtin_shufflevector(a, b, 0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27);
}
[[gnu::target("avx512f"), gnu::always_inline]] inline Lanes16 OddQuarters(const Lanes16& a,
                                                                          const Lanes16& b) {
    return __builtin_shufflevector(a, b, 4, 5, 6, 7, 12, 13, 14, 15, 20, 21, 22, 23, 28, 29, 30, 31);
}

// Lane b of word i is word i of block b. Four words at a time are turned round inside each group of
// four lanes, then the groups of four such results are turned round, which leaves each block whole
// in one register. Only the first `blocks` go out.
template <KeystreamSink Sink>
[[gnu::target("avx512f"), gnu::always_inline]] inline void PutBlocks(const Lanes16 (&x)[16],
                                                                     std::size_t blocks, std::uint8_t* out) {
    // words[g][j], lanes 4k .. 4k+3: words 4g .. 4g+3 of block 4k + j.
    Lanes16 words[4][4];
    for (std::size_t g = 0; g < 4; ++g) {
        const Lanes16* w = x + 4 * g;
        const Lanes16 ab0 = Low32(w[0], w[1]), ab1 = High32(w[0], w[1]);
        const Lanes16 cd0 = Low32(w[2], w[3]), cd1 = High32(w[2], w[3]);
        words[g][0] = Low64(ab0, cd0);
        words[g][1] = High64(ab0, cd0);
        words[g][2] = Low64(ab1, cd1);
        words[g][3] = High64(ab1, cd1);
    }
    for (std::size_t j = 0; j < 4; ++j) {
        const Lanes16 low01 = LowHalves(words[0][j], words[1][j]);
        const Lanes16 high01 = HighHalves(words[0][j], words[1][j]);
        const Lanes16 low23 = LowHalves(words[2][j], words[3][j]);
        const Lanes16 high23 = HighHalves(words[2][j], words[3][j]);
        const Lanes16 block[4] = {EvenQuarters(low01, low23), OddQuarters(low01, low23),
                                  EvenQuarters(high01, high23), OddQuarters(high01, high23)};
        for (std::size_t k = 0; k < 4; ++k) {
            if (4 * k + j < blocks) chacha20::Put<Sink>(out + (4 * k + j) * kBlockBytes, block[k]);
        }
    }
}

template <KeystreamSink Sink>
[[gnu::target("avx512f")]] void GenerateAvx512(const ChaCha20Blocks::Input& input, std::size_t blocks,
                                               std::uint8_t* out) {
    Lanes16 start[16];
    for (std::size_t i = 0; i < 16; ++i) start[i] = Lanes16{} + input[i];
    start[12] += Lanes16{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    while (blocks > 0) {
        Lanes16 x[16];
        for (std::size_t i = 0; i < 16; ++i) x[i] = start[i];
        chacha20::Rounds(x);
        for (std::size_t i = 0; i < 16; ++i) x[i] += start[i];
        const std::size_t now = blocks < kLanes ? blocks : kLanes;
        PutBlocks<Sink>(x, now, out);
        start[12] += static_cast<std::uint32_t>(kLanes);
        out += now * kBlockBytes;
        blocks -= now;
    }
}

}  // namespace

void ChaCha20Avx512Blocks(const ChaCha20Blocks::Input& input, std::size_t blocks, std::uint8_t* out,
                          KeystreamSink sink) {
    if (sink == KeystreamSink::Xor) {
        GenerateAvx512<KeystreamSink::Xor>(input, blocks, out);
    } else {
        GenerateAvx512<KeystreamSink::Write>(input, blocks, out);
    }
}

#endif

}  // namespace tessaro::core::security::cryptography

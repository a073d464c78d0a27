#include "core/security/cryptography/ChaCha20Blocks.h"

#include <bit>
#include <cstring>

namespace tessaro::core::security::cryptography {
namespace {

constexpr std::size_t kBlockBytes = 64;
constexpr int kDoubleRounds = 10;

// The compiler's vector types: one lane per block.
using Lanes4 = std::uint32_t __attribute__((vector_size(16)));
using Lanes8 = std::uint32_t __attribute__((vector_size(32)));

// In place: a 256-bit vector passed by value would change the calling convention without AVX.
template <class V>
[[gnu::always_inline]] inline void XorRotate(V& v, const V& other, int bits) {
    v ^= other;
    v = (v << bits) | (v >> (32 - bits));
}

template <class V>
[[gnu::always_inline]] inline void QuarterRound(V& a, V& b, V& c, V& d) {
    a += b;
    XorRotate(d, a, 16);
    c += d;
    XorRotate(b, c, 12);
    a += b;
    XorRotate(d, a, 8);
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

[[gnu::always_inline]] inline void StoreWord(std::uint32_t word, std::uint8_t* out) {
    if constexpr (std::endian::native != std::endian::little) word = __builtin_bswap32(word);
    std::memcpy(out, &word, sizeof(word));
}

// `N` blocks (the lanes of V) from counter input[12]; only the first `blocks` are written.
template <class V, std::size_t N>
[[gnu::always_inline]] inline void LaneBlocks(const ChaCha20Blocks::Input& input, std::size_t blocks,
                                              std::uint8_t* out) {
    V start[16];
    for (std::size_t i = 0; i < 16; ++i) start[i] = V{} + input[i];
    for (std::size_t lane = 0; lane < N; ++lane) start[12][lane] += static_cast<std::uint32_t>(lane);
    V x[16];
    for (std::size_t i = 0; i < 16; ++i) x[i] = start[i];
    Rounds(x);
    for (std::size_t i = 0; i < 16; ++i) x[i] += start[i];
    for (std::size_t lane = 0; lane < blocks; ++lane) {
        for (std::size_t i = 0; i < 16; ++i) StoreWord(x[i][lane], out + lane * kBlockBytes + 4 * i);
    }
}

void ScalarBlock(const ChaCha20Blocks::Input& input, std::uint8_t* out) {
    std::uint32_t x[16];
    for (std::size_t i = 0; i < 16; ++i) x[i] = input[i];
    Rounds(x);
    for (std::size_t i = 0; i < 16; ++i) StoreWord(x[i] + input[i], out + 4 * i);
}

template <class V, std::size_t N>
[[gnu::always_inline]] inline void GenerateLanes(ChaCha20Blocks::Input input, std::size_t blocks, std::uint8_t* out) {
    while (blocks > 0) {
        const std::size_t now = blocks < N ? blocks : N;
        LaneBlocks<V, N>(input, now, out);
        input[12] += static_cast<std::uint32_t>(now);
        out += now * kBlockBytes;
        blocks -= now;
    }
}

void GenerateScalar(ChaCha20Blocks::Input input, std::size_t blocks, std::uint8_t* out) {
    for (std::size_t block = 0; block < blocks; ++block) {
        ScalarBlock(input, out + block * kBlockBytes);
        ++input[12];
    }
}

#if defined(__x86_64__) || defined(__i386__)
// SSE2 is part of every x86-64 processor.
void GenerateSse2(const ChaCha20Blocks::Input& input, std::size_t blocks, std::uint8_t* out) {
    GenerateLanes<Lanes4, 4>(input, blocks, out);
}

[[gnu::target("avx2")]] void GenerateAvx2(const ChaCha20Blocks::Input& input, std::size_t blocks, std::uint8_t* out) {
    GenerateLanes<Lanes8, 8>(input, blocks, out);
}
#endif

}  // namespace

bool ChaCha20Blocks::Supported(Kernel kernel) {
    switch (kernel) {
        case Kernel::Scalar:
            return true;
#if defined(__x86_64__) || defined(__i386__)
        case Kernel::Sse2:
            return __builtin_cpu_supports("sse2") != 0;
        case Kernel::Avx2:
            return __builtin_cpu_supports("avx2") != 0;
#endif
        default:
            return false;
    }
}

ChaCha20Blocks::Kernel ChaCha20Blocks::Best() {
    static const Kernel best = Supported(Kernel::Avx2)   ? Kernel::Avx2
                               : Supported(Kernel::Sse2) ? Kernel::Sse2
                                                         : Kernel::Scalar;
    return best;
}

void ChaCha20Blocks::Generate(const Input& input, std::size_t blocks, std::uint8_t* out) {
    Generate(input, blocks, out, Best());
}

void ChaCha20Blocks::Generate(const Input& input, std::size_t blocks, std::uint8_t* out, Kernel kernel) {
    switch (kernel) {
#if defined(__x86_64__) || defined(__i386__)
        case Kernel::Avx2:
            GenerateAvx2(input, blocks, out);
            return;
        case Kernel::Sse2:
            GenerateSse2(input, blocks, out);
            return;
#endif
        default:
            GenerateScalar(input, blocks, out);
            return;
    }
}

}  // namespace tessaro::core::security::cryptography

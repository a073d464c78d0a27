/*
 * Computes runs of consecutive keystream blocks with one set of templates, instantiated for a
 * plain word or for a vector with one lane per block. Generate picks a kernel, which cuts the
 * request into batches. For each batch the input words are spread over the lanes, the lanes get
 * successive counters, the rounds run, the input is added back and the lanes are written out as
 * separate blocks. Nothing is kept between calls except the cached choice of kernel.
 */
#include "core/security/cryptography/ChaCha20Blocks.h"

#include <bit>
#include <cstring>

namespace tessaro::core::security::cryptography {
namespace {

constexpr std::size_t kBlockBytes = 64;
// Each double round is a column round and a diagonal round, so 10 give the cipher's 20 rounds.
constexpr int kDoubleRounds = 10;

// The compiler's vector types: one lane per block.
using Lanes4 = std::uint32_t __attribute__((vector_size(16)));
using Lanes8 = std::uint32_t __attribute__((vector_size(32)));

// In place: a 256-bit vector passed by value would change the calling convention without AVX.
template <class V>
[[gnu::always_inline]] inline void XorRotate(V& v, const V& other, int bits) {
    v ^= other;
    // Rotates left; bits must be 1 to 31, since a shift by 32 is undefined. Rotating 0x80000001 by
    // 7 gives 0x80 | 0x40 = 0xC0.
    v = (v << bits) | (v >> (32 - bits));
}

#if defined(__GNUC__) && !defined(__clang__)
// Rotations by whole bytes are one byte shuffle of each lane instead of two shifts and an or.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Bytes32 = std::uint8_t __attribute__((vector_size(32)));
// Maps a word vector to the byte vector of the same size, which the bit cast and the shuffle mask
// both need.
template <class V>
struct ByteLanes;
template <>
struct ByteLanes<Lanes4> {
    using Type = Bytes16;
};
template <>
struct ByteLanes<Lanes8> {
    using Type = Bytes32;
};

template <class V, int Bytes>
[[gnu::always_inline]] inline void XorRotateBytes(V& v, const V& other) {
    using ByteVector = typename ByteLanes<V>::Type;
    // Entry i names the source byte for result byte i: the first term keeps it in its own 32-bit
    // word, the second turns it within the word. For Bytes = 1 the first word's entries are 3, 0,
    // 1, 2, which is a left rotation by 8 when the lowest byte comes first.
    ByteVector mask;
    for (std::size_t i = 0; i < sizeof(V); ++i)
        mask[i] = static_cast<std::uint8_t>((i & ~std::size_t{3}) | ((i + 4 - Bytes) & 3));
    v ^= other;
    v = __builtin_bit_cast(V, __builtin_shuffle(__builtin_bit_cast(ByteVector, v), mask));
}
// A plain word has no ByteLanes mapping, so the scalar kernel needs these two specialisations,
// which use ordinary shifts.
template <>
[[gnu::always_inline]] inline void XorRotateBytes<std::uint32_t, 2>(std::uint32_t& v,
                                                                    const std::uint32_t& other) {
    XorRotate(v, other, 16);
}
template <>
[[gnu::always_inline]] inline void XorRotateBytes<std::uint32_t, 1>(std::uint32_t& v,
                                                                    const std::uint32_t& other) {
    XorRotate(v, other, 8);
}
#else
template <class V, int Bytes>
[[gnu::always_inline]] inline void XorRotateBytes(V& v, const V& other) {
    XorRotate(v, other, 8 * Bytes);
}
#endif

// The rotations must stay in the order 16, 12, 8, 7, and each step uses the result of the one
// before. The 16 and 8 go through the byte version, while 12 and 7 are not whole bytes and need
// shifts.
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
        // The state is a 4 x 4 matrix stored by rows, so these four calls mix its columns.
        QuarterRound(x[0], x[4], x[8], x[12]);
        QuarterRound(x[1], x[5], x[9], x[13]);
        QuarterRound(x[2], x[6], x[10], x[14]);
        QuarterRound(x[3], x[7], x[11], x[15]);
        // The diagonals, wrapping round at the right edge: 1, 6, 11, 12 starts in column 1 and
        // ends in column 0. They spread each column's changes into the others.
        QuarterRound(x[0], x[5], x[10], x[15]);
        QuarterRound(x[1], x[6], x[11], x[12]);
        QuarterRound(x[2], x[7], x[8], x[13]);
        QuarterRound(x[3], x[4], x[9], x[14]);
    }
}

[[gnu::always_inline]] inline void StoreWord(std::uint32_t word, std::uint8_t* out) {
    // Keystream words are defined as little-endian bytes, so a big-endian machine swaps them
    // first.
    if constexpr (std::endian::native != std::endian::little) word = __builtin_bswap32(word);
    std::memcpy(out, &word, sizeof(word));
}

// Lane `b` of every word is block `b`: the first `blocks` lanes go out, one block after another.
template <class V, std::size_t N>
[[gnu::always_inline]] inline void StoreLanes(const V (&x)[16], std::size_t blocks, std::uint8_t* out) {
    alignas(sizeof(V)) std::uint32_t words[16][N];
    for (std::size_t i = 0; i < 16; ++i) std::memcpy(words[i], &x[i], sizeof(V));
    // Stopping at blocks rather than N keeps a partial batch from writing past the caller's
    // buffer.
    for (std::size_t lane = 0; lane < blocks; ++lane) {
        for (std::size_t i = 0; i < 16; ++i) StoreWord(words[i][lane], out + lane * kBlockBytes + 4 * i);
    }
}

#if defined(__GNUC__) && !defined(__clang__)
// Eight full blocks: two 8 x 8 transposes of 32-bit words in registers (three rounds of shuffles),
// then whole 32-byte stores.
template <>
[[gnu::always_inline]] inline void StoreLanes<Lanes8, 8>(const Lanes8 (&x)[16], std::size_t blocks,
                                                         std::uint8_t* out) {
    // The shuffled path below writes all 512 bytes in native byte order, so a partial batch or a
    // big-endian machine takes the word-by-word route instead.
    if (blocks != 8 || std::endian::native != std::endian::little) {
        alignas(32) std::uint32_t words[16][8];
        for (std::size_t i = 0; i < 16; ++i) std::memcpy(words[i], &x[i], sizeof(Lanes8));
        for (std::size_t lane = 0; lane < blocks; ++lane) {
            for (std::size_t i = 0; i < 16; ++i) StoreWord(words[i][lane], out + lane * kBlockBytes + 4 * i);
        }
        return;
    }
    // Shuffle indices 0 to 7 pick from the first operand and 8 to 15 from the second. The 32-bit
    // pair interleaves two words, the 64-bit pair joins those into groups of four, and the 128-bit
    // pair joins two groups into eight words of one block.
    const Lanes8 low32{0, 8, 1, 9, 4, 12, 5, 13};
    const Lanes8 high32{2, 10, 3, 11, 6, 14, 7, 15};
    const Lanes8 low64{0, 1, 8, 9, 4, 5, 12, 13};
    const Lanes8 high64{2, 3, 10, 11, 6, 7, 14, 15};
    const Lanes8 low128{0, 1, 2, 3, 8, 9, 10, 11};
    const Lanes8 high128{4, 5, 6, 7, 12, 13, 14, 15};
    for (std::size_t half = 0; half < 2; ++half) {
        // Words 0 to 7 of every block on the first pass, words 8 to 15 on the second.
        const Lanes8* r = x + 8 * half;
        const Lanes8 a0 = __builtin_shuffle(r[0], r[1], low32), a1 = __builtin_shuffle(r[0], r[1], high32);
        const Lanes8 a2 = __builtin_shuffle(r[2], r[3], low32), a3 = __builtin_shuffle(r[2], r[3], high32);
        const Lanes8 a4 = __builtin_shuffle(r[4], r[5], low32), a5 = __builtin_shuffle(r[4], r[5], high32);
        const Lanes8 a6 = __builtin_shuffle(r[6], r[7], low32), a7 = __builtin_shuffle(r[6], r[7], high32);
        const Lanes8 b0 = __builtin_shuffle(a0, a2, low64), b1 = __builtin_shuffle(a0, a2, high64);
        const Lanes8 b2 = __builtin_shuffle(a1, a3, low64), b3 = __builtin_shuffle(a1, a3, high64);
        const Lanes8 b4 = __builtin_shuffle(a4, a6, low64), b5 = __builtin_shuffle(a4, a6, high64);
        const Lanes8 b6 = __builtin_shuffle(a5, a7, low64), b7 = __builtin_shuffle(a5, a7, high64);
        // Each b vector holds four words of block k in its low half and of block k + 4 in its high
        // half: b0 has words 0 to 3 of blocks 0 and 4. Low halves therefore give blocks 0 to 3 and
        // high halves blocks 4 to 7.
        const Lanes8 columns[8] = {
            __builtin_shuffle(b0, b4, low128),  __builtin_shuffle(b1, b5, low128),
            __builtin_shuffle(b2, b6, low128),  __builtin_shuffle(b3, b7, low128),
            __builtin_shuffle(b0, b4, high128), __builtin_shuffle(b1, b5, high128),
            __builtin_shuffle(b2, b6, high128), __builtin_shuffle(b3, b7, high128),
        };
        for (std::size_t block = 0; block < 8; ++block) {
            // Each block is 64 bytes, so its two halves land at offsets 0 and 32 within it.
            std::memcpy(out + block * kBlockBytes + 32 * half, &columns[block], sizeof(Lanes8));
        }
    }
}
#endif

// `N` blocks (the lanes of V) from counter input[12]; only the first `blocks` are written.
template <class V, std::size_t N>
[[gnu::always_inline]] inline void LaneBlocks(const ChaCha20Blocks::Input& input, std::size_t blocks,
                                              std::uint8_t* out) {
    V start[16];
    for (std::size_t i = 0; i < 16; ++i) start[i] = V{} + input[i];
    // From counter 7, four lanes get 7, 8, 9 and 10. Lanes beyond the requested blocks are
    // computed too but not stored.
    for (std::size_t lane = 0; lane < N; ++lane) start[12][lane] += static_cast<std::uint32_t>(lane);
    V x[16];
    for (std::size_t i = 0; i < 16; ++i) x[i] = start[i];
    Rounds(x);
    // Adding the starting state, lane counters included, is part of the block function; the rounds
    // alone could be run backwards.
    for (std::size_t i = 0; i < 16; ++i) x[i] += start[i];
    StoreLanes<V, N>(x, blocks, out);
}

void ScalarBlock(const ChaCha20Blocks::Input& input, std::uint8_t* out) {
    std::uint32_t x[16];
    for (std::size_t i = 0; i < 16; ++i) x[i] = input[i];
    Rounds(x);
    for (std::size_t i = 0; i < 16; ++i) StoreWord(x[i] + input[i], out + 4 * i);
}

// Takes the input by value because it advances the counter. With eight lanes, 10 blocks go out as
// a batch of 8 and then one of 2.
template <class V, std::size_t N>
[[gnu::always_inline]] inline void GenerateLanes(ChaCha20Blocks::Input input, std::size_t blocks,
                                                 std::uint8_t* out) {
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

// The target attribute lets this function use AVX2 while the rest of the file is built without it;
// the templates are forced inline so that their code is compiled under it too. It must run only
// where Supported accepts Avx2.
[[gnu::target("avx2")]] void GenerateAvx2(const ChaCha20Blocks::Input& input, std::size_t blocks,
                                          std::uint8_t* out) {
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
        // On other processor families both vector kernels end here.
        default:
            return false;
    }
}

ChaCha20Blocks::Kernel ChaCha20Blocks::Best() {
    // A function-local static is initialised once, even when several threads arrive together.
    static const Kernel best = Supported(Kernel::Avx2)   ? Kernel::Avx2
                               : Supported(Kernel::Sse2) ? Kernel::Sse2
                                                         : Kernel::Scalar;
    return best;
}

void ChaCha20Blocks::Generate(const Input& input, std::size_t blocks, std::uint8_t* out) {
    Generate(input, blocks, out, Best());
}

// Runs the named kernel without asking Supported, so a caller that chooses one must ask first.
// Where the vector kernels are not built, their names fall through to the scalar one.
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

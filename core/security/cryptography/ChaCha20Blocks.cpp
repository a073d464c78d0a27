#include "core/security/cryptography/ChaCha20Blocks.h"

#include <bit>
#include <cstring>

#include "core/security/cryptography/ChaCha20Avx512.h"
#include "core/security/cryptography/ChaCha20Lanes.h"

namespace tessaro::core::security::cryptography {
namespace {

using chacha20::kBlockBytes;
using chacha20::KeystreamSink;
using chacha20::Put;
using chacha20::Rounds;

// The compiler's vector types: one lane per block.
using Lanes4 = std::uint32_t __attribute__((vector_size(16)));
using Lanes8 = std::uint32_t __attribute__((vector_size(32)));

// One block's sixteen words, in the byte order of the keystream.
template <KeystreamSink Sink>
[[gnu::always_inline]] inline void PutBlock(std::uint8_t* out, std::uint32_t (&words)[16]) {
    if constexpr (std::endian::native != std::endian::little) {
        for (std::uint32_t& word : words) word = __builtin_bswap32(word);
    }
    if constexpr (Sink == KeystreamSink::Xor) {
        std::uint32_t there[16];
        std::memcpy(there, out, sizeof(there));
        for (std::size_t i = 0; i < 16; ++i) words[i] ^= there[i];
    }
    std::memcpy(out, words, sizeof(words));
}

#if defined(__GNUC__) && !defined(__clang__)
// Eight full blocks: two 8 x 8 transposes of 32-bit words in registers (three rounds of shuffles),
// then whole 32-byte stores.
template <KeystreamSink Sink>
[[gnu::always_inline]] inline void PutEightBlocks(const Lanes8 (&x)[16], std::uint8_t* out) {
    const Lanes8 low32{0, 8, 1, 9, 4, 12, 5, 13};
    const Lanes8 high32{2, 10, 3, 11, 6, 14, 7, 15};
    const Lanes8 low64{0, 1, 8, 9, 4, 5, 12, 13};
    const Lanes8 high64{2, 3, 10, 11, 6, 7, 14, 15};
    const Lanes8 low128{0, 1, 2, 3, 8, 9, 10, 11};
    const Lanes8 high128{4, 5, 6, 7, 12, 13, 14, 15};
    for (std::size_t half = 0; half < 2; ++half) {
        const Lanes8* r = x + 8 * half;
        const Lanes8 a0 = __builtin_shuffle(r[0], r[1], low32), a1 = __builtin_shuffle(r[0], r[1], high32);
        const Lanes8 a2 = __builtin_shuffle(r[2], r[3], low32), a3 = __builtin_shuffle(r[2], r[3], high32);
        const Lanes8 a4 = __builtin_shuffle(r[4], r[5], low32), a5 = __builtin_shuffle(r[4], r[5], high32);
        const Lanes8 a6 = __builtin_shuffle(r[6], r[7], low32), a7 = __builtin_shuffle(r[6], r[7], high32);
        const Lanes8 b0 = __builtin_shuffle(a0, a2, low64), b1 = __builtin_shuffle(a0, a2, high64);
        const Lanes8 b2 = __builtin_shuffle(a1, a3, low64), b3 = __builtin_shuffle(a1, a3, high64);
        const Lanes8 b4 = __builtin_shuffle(a4, a6, low64), b5 = __builtin_shuffle(a4, a6, high64);
        const Lanes8 b6 = __builtin_shuffle(a5, a7, low64), b7 = __builtin_shuffle(a5, a7, high64);
        const Lanes8 columns[8] = {
            __builtin_shuffle(b0, b4, low128),  __builtin_shuffle(b1, b5, low128),
            __builtin_shuffle(b2, b6, low128),  __builtin_shuffle(b3, b7, low128),
            __builtin_shuffle(b0, b4, high128), __builtin_shuffle(b1, b5, high128),
            __builtin_shuffle(b2, b6, high128), __builtin_shuffle(b3, b7, high128),
        };
        for (std::size_t block = 0; block < 8; ++block) {
            Put<Sink>(out + block * kBlockBytes + 32 * half, columns[block]);
        }
    }
}
#endif

// Lane `b` of every word is block `b`: the first `blocks` lanes go out, one block after another.
template <KeystreamSink Sink, class V, std::size_t N>
[[gnu::always_inline]] inline void PutLanes(const V (&x)[16], std::size_t blocks, std::uint8_t* out) {
#if defined(__GNUC__) && !defined(__clang__)
    if constexpr (N == 8 && std::endian::native == std::endian::little) {
        if (blocks == 8) return PutEightBlocks<Sink>(x, out);
    }
#endif
    alignas(sizeof(V)) std::uint32_t words[16][N];
    for (std::size_t i = 0; i < 16; ++i) std::memcpy(words[i], &x[i], sizeof(V));
    for (std::size_t lane = 0; lane < blocks; ++lane) {
        std::uint32_t block[16];
        for (std::size_t i = 0; i < 16; ++i) block[i] = words[i][lane];
        PutBlock<Sink>(out + lane * kBlockBytes, block);
    }
}

// `N` blocks (the lanes of V) from counter input[12]; only the first `blocks` go out.
template <KeystreamSink Sink, class V, std::size_t N>
[[gnu::always_inline]] inline void LaneBlocks(const ChaCha20Blocks::Input& input, std::size_t blocks,
                                              std::uint8_t* out) {
    V start[16];
    for (std::size_t i = 0; i < 16; ++i) start[i] = V{} + input[i];
    for (std::size_t lane = 0; lane < N; ++lane) start[12][lane] += static_cast<std::uint32_t>(lane);
    V x[16];
    for (std::size_t i = 0; i < 16; ++i) x[i] = start[i];
    Rounds(x);
    for (std::size_t i = 0; i < 16; ++i) x[i] += start[i];
    PutLanes<Sink, V, N>(x, blocks, out);
}

template <KeystreamSink Sink, class V, std::size_t N>
[[gnu::always_inline]] inline void GenerateLanes(ChaCha20Blocks::Input input, std::size_t blocks,
                                                 std::uint8_t* out) {
    while (blocks > 0) {
        const std::size_t now = blocks < N ? blocks : N;
        LaneBlocks<Sink, V, N>(input, now, out);
        input[12] += static_cast<std::uint32_t>(now);
        out += now * kBlockBytes;
        blocks -= now;
    }
}

template <KeystreamSink Sink>
void GenerateScalar(ChaCha20Blocks::Input input, std::size_t blocks, std::uint8_t* out) {
    for (std::size_t b = 0; b < blocks; ++b) {
        std::uint32_t x[16];
        for (std::size_t i = 0; i < 16; ++i) x[i] = input[i];
        Rounds(x);
        for (std::size_t i = 0; i < 16; ++i) x[i] += input[i];
        PutBlock<Sink>(out + b * kBlockBytes, x);
        ++input[12];
    }
}

#if defined(__x86_64__) || defined(__i386__)
// SSE2 is part of every x86-64 processor.
template <KeystreamSink Sink>
void GenerateSse2(const ChaCha20Blocks::Input& input, std::size_t blocks, std::uint8_t* out) {
    GenerateLanes<Sink, Lanes4, 4>(input, blocks, out);
}

template <KeystreamSink Sink>
[[gnu::target("avx2")]] void GenerateAvx2(const ChaCha20Blocks::Input& input, std::size_t blocks,
                                          std::uint8_t* out) {
    GenerateLanes<Sink, Lanes8, 8>(input, blocks, out);
}
#endif

template <KeystreamSink Sink>
void Dispatch(const ChaCha20Blocks::Input& input, std::size_t blocks, std::uint8_t* out,
              ChaCha20Blocks::Kernel kernel) {
    using Kernel = ChaCha20Blocks::Kernel;
    switch (kernel) {
#if defined(__x86_64__) || defined(__i386__)
        case Kernel::Avx512:
            ChaCha20Avx512Blocks(input, blocks, out, Sink);
            return;
        case Kernel::Avx2:
            GenerateAvx2<Sink>(input, blocks, out);
            return;
        case Kernel::Sse2:
            GenerateSse2<Sink>(input, blocks, out);
            return;
#endif
        default:
            GenerateScalar<Sink>(input, blocks, out);
            return;
    }
}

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
        case Kernel::Avx512:
            // The compiler's check also asks whether the system saves the 512-bit registers.
            return __builtin_cpu_supports("avx512f") != 0;
#endif
        default:
            return false;
    }
}

const char* ChaCha20Blocks::Name(Kernel kernel) {
    switch (kernel) {
        case Kernel::Sse2:
            return "sse2";
        case Kernel::Avx2:
            return "avx2";
        case Kernel::Avx512:
            return "avx512";
        default:
            return "scalar";
    }
}

ChaCha20Blocks::Kernel ChaCha20Blocks::Best() {
    static const Kernel best = [] {
        for (const Kernel kernel : {Kernel::Avx512, Kernel::Avx2, Kernel::Sse2}) {
            if (Supported(kernel)) return kernel;
        }
        return Kernel::Scalar;
    }();
    return best;
}

void ChaCha20Blocks::Generate(const Input& input, std::size_t blocks, std::uint8_t* out, Kernel kernel) {
    Dispatch<KeystreamSink::Write>(input, blocks, out, kernel);
}

void ChaCha20Blocks::XorInto(const Input& input, std::size_t blocks, std::uint8_t* data, Kernel kernel) {
    Dispatch<KeystreamSink::Xor>(input, blocks, data, kernel);
}

}  // namespace tessaro::core::security::cryptography

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessaro::core::security::cryptography {

// The ChaCha20 block function over several consecutive blocks at once: lanes of SIMD registers hold
// the same word of 4 (SSE2), 8 (AVX2) or 16 (AVX-512) blocks, so the rounds run on all of them
// together. The kernel is chosen once, at run time, from what the processor offers; every kernel gives
// the same bytes.
class ChaCha20Blocks {
public:
    enum class Kernel { Scalar, Sse2, Avx2, Avx512 };  // narrowest first
    using Input = std::array<std::uint32_t, 16>;       // constants, key, counter (word 12), nonce

    // The best kernel this processor runs.
    static Kernel Best();
    // Whether this processor (and its system, for the wider registers) runs the kernel.
    static bool Supported(Kernel kernel);
    // "scalar", "sse2", "avx2" or "avx512".
    static const char* Name(Kernel kernel);

    // Both write `blocks` keystream blocks (64 bytes each) for the counters input[12], input[12] + 1,
    // ...; the caller keeps the counters from wrapping and passes only a supported kernel.
    // `Generate` stores the keystream to `out`.
    static void Generate(const Input& input, std::size_t blocks, std::uint8_t* out, Kernel kernel = Best());
    // `XorInto` XORs it into the bytes at `data`, so that bulk data never goes through a keystream buffer.
    static void XorInto(const Input& input, std::size_t blocks, std::uint8_t* data, Kernel kernel = Best());
};

}  // namespace tessaro::core::security::cryptography

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessaro::core::security::cryptography {

// The ChaCha20 block function over several consecutive blocks at once: lanes of SIMD registers hold
// the same word of 4 (SSE2) or 8 (AVX2) blocks, so the rounds run on all of them together. The kernel
// is chosen once, at run time, from what the processor offers; every kernel gives the same bytes.
class ChaCha20Blocks {
public:
    enum class Kernel { Scalar, Sse2, Avx2 };
    using Input = std::array<std::uint32_t, 16>;  // constants, key, counter (word 12), nonce

    // The best kernel this processor runs.
    static Kernel Best();
    static bool Supported(Kernel kernel);

    // Writes `blocks` keystream blocks (64 bytes each) to `out`, for the counters input[12],
    // input[12] + 1, ... The caller keeps the counters from wrapping.
    static void Generate(const Input& input, std::size_t blocks, std::uint8_t* out);
    static void Generate(const Input& input, std::size_t blocks, std::uint8_t* out, Kernel kernel);
};

}  // namespace tessaro::core::security::cryptography

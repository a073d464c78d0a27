#pragma once

#include <cstddef>
#include <cstdint>

#include "core/security/cryptography/ChaCha20Blocks.h"
#include "core/security/cryptography/ChaCha20Lanes.h"

namespace tessaro::core::security::cryptography {

// The 16-lane kernel of `ChaCha20Blocks`, built for AVX-512 in a file of its own; run it only where
// `ChaCha20Blocks::Supported(Kernel::Avx512)` holds.
void ChaCha20Avx512Blocks(const ChaCha20Blocks::Input& input, std::size_t blocks, std::uint8_t* out,
                          chacha20::KeystreamSink sink);

}  // namespace tessaro::core::security::cryptography

#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/packages/Bytes.h"

namespace pkg {

// The checks that stand between the servers and what the package system loads: the SHA-256 of every
// bundle and the Ed25519 signature of every manifest.
class Integrity {
public:
    static constexpr std::size_t kPublicKeyBytes = 32;
    static constexpr std::size_t kSignatureBytes = 64;

    // Lower-case hexadecimal SHA-256 of the bytes.
    static std::string Sha256Hex(std::span<const std::uint8_t> bytes);
    static bool IsSha256Hex(std::string_view text);
    // A public key as the settings hold it: 32 raw bytes in hexadecimal.
    static bool IsPublicKeyHex(std::string_view text);
    // True only for a well-formed key and signature (both hexadecimal) that sign exactly `message`.
    static bool VerifySignature(std::string_view publicKeyHex, std::span<const std::uint8_t> message,
                                std::string_view signatureHex);
};

}  // namespace pkg

#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tessaro::core::utilities {

enum class HashType : std::int32_t { SHA1 = 0, MD5 = 1 };

// Digests as lower-case hexadecimal text, two digits per byte. MD5 when the type is MD5, SHA-1 for
// any other value. They detect damage, not tampering: they are only as trustworthy as the place
// the expected digest came from.
class CryptoUtility {
public:
    // Reads the file in chunks and changes nothing about it. A file that cannot be opened or read is
    // a std::system_error naming the path.
    static std::string GetHash(const std::filesystem::path& path, HashType type);
    static std::string GetHash(std::span<const std::uint8_t> bytes, HashType type);
};

}  // namespace tessaro::core::utilities

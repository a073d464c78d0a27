#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace bingo::tools {

// The Ed25519 key pair that signs package manifests. The private key stays with the build (a PEM
// file); the public key, 32 bytes in hexadecimal, goes into the app's built-in settings.
class ManifestSigner {
public:
    struct KeyPair {
        std::string privateKeyPem;
        std::string publicKeyHex;
    };

    static KeyPair Generate();
    // Writes the private key readable by its owner only, and the public key beside it.
    static void WriteKeyPair(const KeyPair& keys, const std::filesystem::path& privateKeyFile,
                             const std::filesystem::path& publicKeyFile);

    // Throws std::runtime_error for text that is not an Ed25519 private key.
    explicit ManifestSigner(const std::string& privateKeyPem);
    static ManifestSigner FromFile(const std::filesystem::path& privateKeyFile);

    // The signature of exactly these bytes, in hexadecimal.
    std::string Sign(std::span<const std::uint8_t> message) const;
    const std::string& PublicKeyHex() const { return publicKeyHex_; }

private:
    std::string privateKeyPem_;
    std::string publicKeyHex_;
};

}  // namespace bingo::tools

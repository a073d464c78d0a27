/*
 * Computes SHA-256 digests as hexadecimal text and checks Ed25519 signatures through OpenSSL. Keys
 * and signatures arrive as text and are decoded by `Hex` before OpenSSL sees them. Malformed input
 * and a failed check both end as false, while a digest that cannot be computed throws.
 */
#include "platform/packages/Integrity.h"

#include <memory>

#include <openssl/evp.h>

#include "platform/packages/Hex.h"
#include "platform/packages/PackageError.h"

namespace pkg {

namespace {

// Lets `unique_ptr` free the OpenSSL key on each early return.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using DigestContextPtr = std::unique_ptr<EVP_MD_CTX, DigestContextDeleter>;

bool IsLowerHex(std::string_view text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

std::string Integrity::Sha256Hex(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw PackageError("SHA-256 could not be computed");
    }
    // SHA-256 fills 32 of the buffer's bytes, which become 64 characters.
    return Hex::Encode(std::span<const std::uint8_t>(digest, length));
}

// Upper case is refused because digests are compared as text with the lower-case output of
// `Sha256Hex`.
bool Integrity::IsSha256Hex(std::string_view text) { return text.size() == 64 && IsLowerHex(text); }

bool Integrity::IsPublicKeyHex(std::string_view text) {
    return text.size() == kPublicKeyBytes * 2 && Hex::Decode(text).has_value();
}

bool Integrity::VerifySignature(std::string_view publicKeyHex, std::span<const std::uint8_t> message,
                                std::string_view signatureHex) {
    const auto key = Hex::Decode(publicKeyHex);
    const auto signature = Hex::Decode(signatureHex);
    if (!key || key->size() != kPublicKeyBytes || !signature || signature->size() != kSignatureBytes)
        return false;
    const KeyPtr publicKey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key->data(), key->size()));
    if (!publicKey) return false;
    const DigestContextPtr context(EVP_MD_CTX_new());
    // Ed25519 hashes internally, so the digest type must be null and the message goes in with one
    // call.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1)
        return false;
    // Only 1 means a match; OpenSSL returns 0 or a negative value otherwise.
    return EVP_DigestVerify(context.get(), signature->data(), signature->size(), message.data(),
                            message.size()) == 1;
}

}  // namespace pkg

/*
 * Wraps an OpenSSL digest context that is ready for input from construction on. Updates accumulate
 * in it, and finishing reads the result and prepares the context for the next message.
 */
#include "core/utilities/Digest.h"

#include <array>
#include <stdexcept>

#include <openssl/evp.h>

#include "platform/packages/Hex.h"

namespace tessaro::core::utilities {
namespace {

const EVP_MD* Algorithm(HashType type) { return type == HashType::MD5 ? EVP_md5() : EVP_sha1(); }

[[noreturn]] void Fail() { throw std::runtime_error("CryptoUtility: the digest could not be computed"); }

}  // namespace

void Digest::ContextFree::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

Digest::Digest(HashType type) : type_(type), context_(EVP_MD_CTX_new()) {
    // The null test comes first, so a failed allocation never reaches the initialisation.
    if (!context_ || EVP_DigestInit_ex(context_.get(), Algorithm(type_), nullptr) != 1) Fail();
}

Digest::~Digest() = default;
Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;

void Digest::Update(std::span<const std::uint8_t> bytes) {
    if (EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) != 1) Fail();
}

std::string Digest::FinishAsHex() {
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned length = 0;
    if (EVP_DigestFinal_ex(context_.get(), digest.data(), &length) != 1) Fail();
    // A finalised context accepts no more data until it is initialised again.
    if (EVP_DigestInit_ex(context_.get(), Algorithm(type_), nullptr) != 1) Fail();
    // Only the bytes actually produced are encoded: 16 for MD5 (32 digits), 20 for SHA-1 (40
    // digits).
    return pkg::Hex::Encode(std::span(digest).first(length));
}

}  // namespace tessaro::core::utilities

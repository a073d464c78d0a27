/*
 * Creates Ed25519 key pairs, stores them and signs messages with OpenSSL, giving signatures and
 * public keys as hex text. A pair from Generate is saved by WriteKeyPair, and FromFile later turns
 * the private file into a signer. The signer keeps the key as PEM text and parses it once on
 * construction, to derive the public half, and again for each signature. Failures in OpenSSL calls
 * are thrown as std::runtime_error.
 */
#include "tools/packer/ManifestSigner.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "platform/engine/WholeFile.h"
#include "platform/packages/FileStore.h"
#include "platform/packages/Hex.h"

namespace bingo::tools {

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using BioPtr = std::unique_ptr<BIO, BioDeleter>;

KeyPtr ReadPrivateKey(const std::string& pem) {
    const BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    KeyPtr key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    // PEM can also hold RSA or EC keys, which would parse without error, so the type is checked as
    // well.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) {
        throw std::runtime_error("the manifest key is not an Ed25519 private key");
    }
    return key;
}

std::string RawPublicKeyHex(EVP_PKEY* key) {
    // An Ed25519 public key is 32 bytes, which gives 64 hex digits. The length goes in as the
    // capacity and comes back as the count written.
    std::vector<std::uint8_t> raw(32);
    std::size_t length = raw.size();
    if (EVP_PKEY_get_raw_public_key(key, raw.data(), &length) != 1 || length != raw.size()) {
        throw std::runtime_error("the public half of the manifest key cannot be read");
    }
    return pkg::Hex::Encode(raw);
}

// Returns a view, not a copy, so the text must outlive its use. A temporary argument lasts until
// the end of the full call expression.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

ManifestSigner::KeyPair ManifestSigner::Generate() {
    const KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!key) throw std::runtime_error("an Ed25519 key cannot be generated");
    const BioPtr bio(BIO_new(BIO_s_mem()));
    // No cipher is passed, so the PEM text is not encrypted.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        throw std::runtime_error("the Ed25519 key cannot be written");
    }
    char* data = nullptr;
    // The pointer leads into memory owned by the BIO, so the text is copied into the result before
    // the BIO is freed.
    const long length = BIO_get_mem_data(bio.get(), &data);
    return KeyPair{std::string(data, static_cast<std::size_t>(length)), RawPublicKeyHex(key.get())};
}

void ManifestSigner::WriteKeyPair(const KeyPair& keys, const std::filesystem::path& privateKeyFile,
                                  const std::filesystem::path& publicKeyFile) {
    // 0600 means access for the owner only, as this file holds the key unencrypted.
    pkg::FileStore::WriteAtomically(privateKeyFile, AsBytes(keys.privateKeyPem), 0600);
    pkg::FileStore::WriteAtomically(publicKeyFile, AsBytes(keys.publicKeyHex + "\n"));
}

// Deriving the public key here makes an unusable private key fail at once rather than at the first
// signature.
ManifestSigner::ManifestSigner(const std::string& privateKeyPem)
    : privateKeyPem_(privateKeyPem), publicKeyHex_(RawPublicKeyHex(ReadPrivateKey(privateKeyPem).get())) {}

ManifestSigner ManifestSigner::FromFile(const std::filesystem::path& privateKeyFile) {
    const std::optional<std::string> pem = engine::WholeFile::ReadText(privateKeyFile);
    if (!pem) throw std::runtime_error("cannot read " + privateKeyFile.string());
    return ManifestSigner(*pem);
}

std::string ManifestSigner::Sign(std::span<const std::uint8_t> message) const {
    const KeyPtr key = ReadPrivateKey(privateKeyPem_);
    const std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    // An Ed25519 signature is 64 bytes, so the returned text has 128 hex digits.
    std::vector<std::uint8_t> signature(64);
    std::size_t length = signature.size();
    // The digest must stay null: Ed25519 does its own hashing and needs the whole message in a
    // single call, not in pieces.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), signature.data(), &length, message.data(), message.size()) != 1) {
        throw std::runtime_error("the manifest cannot be signed");
    }
    signature.resize(length);
    return pkg::Hex::Encode(signature);
}

}  // namespace bingo::tools

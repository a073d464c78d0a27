#include "core/utilities/CryptoUtility.h"

#include <array>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

#include "core/FileReader.h"
#include "platform/packages/Hex.h"

namespace tessaro::core::utilities {
namespace {

constexpr std::size_t kFileChunk = 64 * 1024;

const EVP_MD* Algorithm(HashType type) {
    return type == HashType::MD5 ? EVP_md5() : EVP_sha1();
}

// One digest in progress.
class Digest {
  public:
    explicit Digest(HashType type) : context_(EVP_MD_CTX_new()) {
        if (!context_ || EVP_DigestInit_ex(context_.get(), Algorithm(type), nullptr) != 1)
            Fail();
    }

    void Update(std::span<const std::uint8_t> bytes) {
        if (EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) != 1)
            Fail();
    }

    std::string FinishAsHex() {
        std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
        unsigned length = 0;
        if (EVP_DigestFinal_ex(context_.get(), digest.data(), &length) != 1)
            Fail();
        return pkg::Hex::Encode(std::span(digest).first(length));
    }

  private:
    struct ContextFree {
        void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
    };

    [[noreturn]] static void Fail() {
        throw std::runtime_error("CryptoUtility: the digest could not be computed");
    }

    std::unique_ptr<EVP_MD_CTX, ContextFree> context_;
};

}  // namespace

std::string CryptoUtility::GetHash(const std::filesystem::path& path, HashType type) {
    bingo::FileReader reader(path);
    Digest digest(type);
    std::array<std::uint8_t, kFileChunk> chunk{};
    while (const std::size_t n = reader.Read(chunk))
        digest.Update(std::span(chunk).first(n));
    return digest.FinishAsHex();
}

std::string CryptoUtility::GetHash(std::span<const std::uint8_t> bytes, HashType type) {
    Digest digest(type);
    digest.Update(bytes);
    return digest.FinishAsHex();
}

}  // namespace tessaro::core::utilities

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/utilities/CryptoUtility.h"

struct evp_md_ctx_st;

namespace tessaro::core::utilities {

// A digest computed over bytes given piece by piece, as lower-case hexadecimal text. Failures of the
// crypto library are a std::runtime_error.
class Digest {
public:
    explicit Digest(HashType type);
    ~Digest();
    Digest(Digest&&) noexcept;
    Digest& operator=(Digest&&) noexcept;

    void Update(std::span<const std::uint8_t> bytes);
    // The digest of everything given; the object then starts over empty.
    std::string FinishAsHex();

private:
    struct ContextFree {
        void operator()(evp_md_ctx_st* context) const;
    };

    HashType type_;
    std::unique_ptr<evp_md_ctx_st, ContextFree> context_;
};

}  // namespace tessaro::core::utilities

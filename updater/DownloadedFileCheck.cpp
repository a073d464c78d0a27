/*
 * Compares a downloaded body with its manifest entry, length first and digest second, and returns
 * the first mismatch as a readable message.
 */
#include "updater/DownloadedFileCheck.h"

#include <algorithm>
#include <cctype>

#include "core/InvariantText.h"
#include "core/TextFormat.h"
#include "core/utilities/CryptoUtility.h"

namespace bingo {

namespace {
constexpr std::size_t kMd5Digits = 32;
}  // namespace

bool DownloadedFileCheck::IsMd5Text(std::string_view hash) {
    // The unsigned char parameter matters: isxdigit is undefined for most negative values, which a
    // plain char may hold.
    return hash.size() == kMd5Digits &&
           std::all_of(hash.begin(), hash.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::optional<std::string> DownloadedFileCheck::Problem(const FileDesc& entry,
                                                        std::span<const std::uint8_t> body) {
    // The sign is tested before the cast, which would turn -1 into a huge size.
    if (entry.S < 0 || body.size() != static_cast<std::size_t>(entry.S)) {
        return TextFormat::Format("{0} has {1} bytes, the manifest says {2}", entry.N, body.size(), entry.S);
    }
    // With any other hash form the length alone decides.
    if (IsMd5Text(entry.H)) {
        using tessaro::core::utilities::CryptoUtility;
        using tessaro::core::utilities::HashType;
        const std::string digest = CryptoUtility::GetHash(body, HashType::MD5);
        if (!InvariantText::EqualsIgnoreCase(digest, entry.H)) {
            return TextFormat::Format("{0} has the digest {1}, the manifest says {2}", entry.N, digest,
                                      entry.H);
        }
    }
    return std::nullopt;
}

}  // namespace bingo

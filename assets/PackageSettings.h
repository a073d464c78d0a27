#pragma once

#include <string>
#include <string_view>

namespace bingo {

// Where the resource packages come from and who signs them: the built-in settings asset
// "PackageSettings". Each base ends with "/" (a CDN or object-storage address followed by its bucket
// folder); an empty key means the key of this build.
struct PackageSettings {
    static constexpr std::string_view kAssetName = "PackageSettings";

    std::string mainCdnBase;
    std::string fallbackCdnBase;
    std::string manifestPublicKey;  // 32 bytes in hexadecimal

    // The built-in asset; throws std::runtime_error when it is missing or malformed.
    static PackageSettings Builtin();
};

}  // namespace bingo

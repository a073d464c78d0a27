#pragma once

#include <string>
#include <string_view>

namespace bingo {

// The deferred downloader's settings: the built-in JSON text asset "deferreddownload", with the base
// URLs of its three download sources.
class DeferredDownloadConfig {
public:
    static constexpr std::string_view kAssetName = "deferreddownload";

    // Members missing from the JSON keep the defaults; malformed text is a `FormatError`.
    static DeferredDownloadConfig FromJson(std::string_view json);
    // The built-in asset, read now; a missing asset is a `FileNotFoundError` naming it.
    static DeferredDownloadConfig LoadBuiltin();

    std::string cdnUrl;      // main CDN
    std::string ossUrl;      // object storage
    std::string cdnUrl2;     // second CDN
    std::string remoteRoot;  // kept, not part of any URL
};

}  // namespace bingo

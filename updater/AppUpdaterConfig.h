#pragma once

#include <string>
#include <string_view>

namespace bingo {

// The updater's settings: the built-in JSON text asset "appupdater".
class AppUpdaterConfig {
public:
    static constexpr std::string_view kAssetName = "appupdater";

    // Members missing from the JSON keep the defaults; malformed text is a `FormatError`.
    static AppUpdaterConfig FromJson(std::string_view json);
    // The built-in asset, read now; a missing asset is an `engine::ResourceError` naming it.
    static AppUpdaterConfig LoadBuiltin();

    std::string cdnUrl;      // main CDN
    std::string ossUrl;      // object storage
    std::string cdnUrl2;     // second CDN
    std::string serverUrl;   // file server
    std::string channel;     // sent with the version request
    std::string remoteRoot;  // path segment after every base URL of documents and manifests
    bool skipAppUpdater = false;
};

}  // namespace bingo

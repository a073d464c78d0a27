#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/io/Encoding.h"
#include "updater/AppInfoManifest.h"

namespace bingo {

class VantorConfig;

// What the updater has settled for this run: the app-info record in force, the server-configuration
// document, the server URL from the version answer, the versions the update aims at and the channel.
// Main thread only.
class AppVersionManager {
public:
    // The record in force, or null before one is made current.
    static AppInfoManifest* AppInfo();
    static const std::shared_ptr<const VantorConfig>& VTConfig();
    static const std::string& ServerUrl();
    static const AppInfoManifest* TargetAppInfo();
    static const std::string& Channel();

    // A record read with the JSON reader; malformed text is a `FormatError`.
    static AppInfoManifest ParseAppInfo(std::string_view contents);
    // The bytes must be UTF-8 (std::invalid_argument otherwise).
    static AppInfoManifest ParseAppInfo(std::span<const std::uint8_t> bytes);

    static void MakeCurrentVantorConfig(std::shared_ptr<const VantorConfig> config);
    static void MakeCurrentServerUrl(std::string url);
    static void SetChannel(std::string channel);
    static void SetTargetVersion(std::optional<AppInfoManifest> targetAppInfo);

    // Deferred file lists are kept by their own service; nothing to save here.
    static void SaveDeferredDownloadManifestToLocal() {}

    // Four lines, each value in double quotes, each line but the last ending " \r\n"; empty while no
    // record is in force.
    static std::string GetAppVersionDesc();

    static void ResetForTesting();

private:
    // UTF-8 without byte-order mark that refuses ill-formed bytes; every text file of this class.
    static const tessaro::core::io::Encoding& Encoding();
};

}  // namespace bingo

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/io/Encoding.h"
#include "updater/AppInfoManifest.h"
#include "updater/VersionManifest.h"

namespace bingo {

class VantorConfig;

// What the updater has settled for this run: the app-info record in force, the server-configuration
// document, the server URL from the version answer, the versions the update aims at and the channel.
// It also keeps the local record "app_info.x" and the local resource manifests under the writable
// root; every save replaces its file in one step, so a crash never leaves a broken record behind.
// Files are UTF-8; a read takes one leading byte-order mark away. Main thread only.
class AppVersionManager {
public:
    // The record in force, or null before one is made current.
    static AppInfoManifest* AppInfo();
    // The record in force; a std::logic_error when there is none.
    static AppInfoManifest& RequireAppInfo();
    static const std::shared_ptr<const VantorConfig>& VTConfig();
    static const std::string& ServerUrl();
    static const AppInfoManifest* TargetAppInfo();
    static const std::string& Channel();

    // Makes `appInfo` the record in force and saves it.
    static void MakeCurrentAppInfo(AppInfoManifest appInfo);
    // Writes the record in force as indented JSON to "app_info.x" at the writable root. With no record
    // in force this is a std::logic_error and nothing is written.
    static void SaveCurrentAppInfo();
    // The local record, or none when "app_info.x" does not exist. Malformed content throws.
    static std::optional<AppInfoManifest> LoadLocalAppInfo();

    // A record read with the JSON reader; malformed text is a `FormatError`.
    static AppInfoManifest ParseAppInfo(std::string_view contents);
    // The bytes must be UTF-8 (std::invalid_argument otherwise).
    static AppInfoManifest ParseAppInfo(std::span<const std::uint8_t> bytes);

    static void MakeCurrentVantorConfig(std::shared_ptr<const VantorConfig> config);
    static void MakeCurrentServerUrl(std::string url);
    static void SetChannel(std::string channel);
    static void SetTargetVersion(std::optional<AppInfoManifest> targetAppInfo);

    // The text of a local manifest, or none when the file does not exist.
    static std::optional<std::string> LoadLocalResManifestContents(std::string_view manifestName);
    // The same file read as a manifest; none when missing.
    static std::optional<VersionManifest> LoadLocalResManifest(std::string_view manifestName);
    static bool IsLocalResManifestExist(std::string_view manifestName);
    // Writes a local manifest (either group's), folders created.
    static void SaveToLocalDataResManifest(std::string_view json, std::string_view fileName);
    static void SaveToLocalDataResManifest(std::span<const std::uint8_t> bytes, std::string_view fileName);

    // Deferred file lists are kept by their own service; nothing to save here.
    static void SaveDeferredDownloadManifestToLocal() {}

    // Four lines, each value in double quotes, each line but the last ending " \r\n"; empty while no
    // record is in force.
    static std::string GetAppVersionDesc();

    static void ResetForTesting();

private:
    // The file under the writable root, parent folders created; a name the file locations refuse is
    // a std::invalid_argument.
    static std::string WritePath(std::string_view name);
    static std::optional<std::string> ReadText(std::string_view name);
    // UTF-8 without byte-order mark that refuses ill-formed bytes; every text file of this class.
    static const tessaro::core::io::Encoding& Encoding();
};

}  // namespace bingo

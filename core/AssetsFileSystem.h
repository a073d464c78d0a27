#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {

class ABConfigInfoClient;

// Where the app's local files live: the writable root "assets" under the persistent data path, the
// read-only files shipped among the streaming assets, and the fixed names of the app-info record and
// the resource manifests. Every path uses "/" as separator. Static only.
class AssetsFileSystem {
public:
    static constexpr std::string_view AppInfoFileName = "app_info.x";
    static constexpr std::string_view AppDataResManifestName = "res_data.json";
    static constexpr std::string_view VessaABFileName = "file_list.x";
    static constexpr std::string_view RemoteVessaResManifestPattern = "res_{0}-{1}.json";
    static constexpr std::string_view VessaResManifestNamePattern = "res_{0}.json";
    static constexpr std::string_view RootFolderName = "assets";

    // A loaded copy of the bundle table; nothing in the shell fills it, the bundle debug window shows
    // its version when it is set.
    static inline std::shared_ptr<ABConfigInfoClient> ConfigInfoClient;

    AssetsFileSystem() = delete;

    // The engine's persistent data path, read on first use and cached (read again while empty).
    static std::string PersistentDataPath();
    // PersistentDataPath() + "/assets"; cached on first use.
    static std::string RootFolder();
    // The engine's streaming-assets path followed by "/"; cached on first use.
    static std::string StreamingAssetsUrl();
    // "res_android.json".
    static std::string VessaResManifestName();
    // "android": the platform word of manifest and list names.
    static std::string GetPlatformStringForConfig() { return "android"; }
    // "/Android/".
    static std::string GetPlatformStr() { return "/Android/"; }

    // A shipped read-only file: with `loadAB`, the application data path + "!assets/" + path (the
    // form that loads a bundle straight out of the installed package); else the streaming-assets
    // path + "/" + path. `ext` follows when given. Throws std::invalid_argument when the name has a
    // ".." segment or a NUL byte, which would reach outside the shipped files.
    static std::string GetStreamingAssetsPath(std::string_view path, std::optional<std::string_view> ext,
                                              bool loadAB);

    // A writable file under RootFolder(), creating the root when missing; with `createFolder` and two
    // or more non-empty segments, also every parent folder, the segments re-joined by single "/".
    // None, with nothing created, for an empty path, and for a path (with its `ext`) with a ".."
    // segment or a NUL byte:
    // names come from downloaded manifests and must never reach outside the writable root. None too
    // when the engine has no persistent data path.
    // Folder-creation failures throw std::filesystem::filesystem_error.
    static std::optional<std::string> GetWritePath(std::string_view path, bool createFolder,
                                                   std::optional<std::string_view> ext);

    // Forgets the cached engine paths and the bundle-table copy (each test runs on a fresh engine).
    static void ResetForTesting();
};

}  // namespace bingo

#pragma once

#include <filesystem>
#include <string>

namespace bingo::app {

// Built-in settings pointed at one server: the files that replace "appupdater" (server-configuration
// document sources) and "PackageSettings" (package roots) for this run, every other value kept.
// Layout of the server, below `baseUrl`: "/cdn1", "/cdn2", "/oss", "/files" (document sources, each
// with the settings' remote root), "/cdn/" and "/oss/" (package roots). Beside them goes the list of
// the bundles that this build ships ("buildin_ablist"), from the build's content folder.
class SettingsOverlay {
public:
    // Writes the files into `folder` (created when missing); throws std::runtime_error when the
    // built-in settings cannot be read or the files cannot be written.
    static void Write(const std::filesystem::path& folder, const std::string& baseUrl,
                      const std::filesystem::path& builtinData, const std::filesystem::path& content);
    // Where the app's shipped files are: the build's content folder's "streaming".
    static std::filesystem::path StreamingAssets(const std::filesystem::path& content);
};

}  // namespace bingo::app

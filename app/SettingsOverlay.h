#pragma once

#include <filesystem>
#include <string>

namespace bingo::app {

// Built-in settings pointed at one server: the files that replace "appupdater" (server-configuration
// document sources) and "PackageSettings" (package roots) for this run, every other value kept.
// Layout of the server, below `baseUrl`: "/cdn1", "/cdn2", "/oss", "/files" (document sources, each
// with the settings' remote root), "/cdn/" and "/oss/" (package roots).
class SettingsOverlay {
public:
    // Writes the two files into `folder` (created when missing); throws std::runtime_error when the
    // built-in settings cannot be read or the files cannot be written.
    static void Write(const std::filesystem::path& folder, const std::string& baseUrl,
                      const std::filesystem::path& builtinData);
};

}  // namespace bingo::app

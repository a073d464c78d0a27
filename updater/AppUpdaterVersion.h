#pragma once

#include <string>
#include <string_view>

namespace bingo {

// The updater's own version, with the engine's.
class AppUpdaterVersion {
public:
    static constexpr std::string_view AssemblyVersion = "0.0.1";
    static constexpr std::string_view VersionSuffix = "PreAlpha";
    // The running engine's version text.
    static std::string EngineVersion();
    // "0.0.1-PreAlpha-" and the engine's version.
    static std::string GetVersionInfo();
};

}  // namespace bingo

#pragma once

#include <string>

namespace bingo {

// Declared for app configurations; nothing in the shell reads it.
struct AppVersion {
    std::string GetBaseVersion() const { return Major + "." + Minor + "." + Patch; }

    std::string Major = "0";
    std::string Minor = "0";
    std::string Patch = "0";
    std::string VersionSuffix = "-alpha00";
    std::string BuildMetadata;
};

}  // namespace bingo

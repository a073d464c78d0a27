#pragma once

#include <optional>
#include <string>

namespace bingo {

class Utility {
public:
    // "Android", "iOS", "OSX", "Windows", "Linux" or "WebGL" for the platform the engine reports;
    // none on any other.
    static std::optional<std::string> GetPlatformName();
};

}  // namespace bingo

/*
 * Compares the engine's platform string with a fixed list of names, exactly and case-sensitively,
 * and returns its own copy of the match; a string outside the list gives none, not an error.
 */
#include "updater/Utility.h"

#include <array>
#include <string_view>

#include "platform/engine/Engine.h"

namespace bingo {

namespace {

constexpr std::array<std::string_view, 6> kPlatformNames = {"Android", "iOS",   "OSX",
                                                            "Windows", "Linux", "WebGL"};

}  // namespace

std::optional<std::string> Utility::GetPlatformName() {
    const std::string& platform = engine::Engine::Current().GetApplication().platform;
    for (const std::string_view name : kPlatformNames) {
        if (platform == name) return std::string(name);
    }
    return std::nullopt;
}

}  // namespace bingo

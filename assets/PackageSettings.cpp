/*
 * Builds the package settings from a built-in JSON asset, rejecting one that is absent, is not an
 * object or holds a value of another kind than text.
 */
#include "assets/PackageSettings.h"

#include <stdexcept>

#include "assets/BuiltinPackageKey.h"
#include "platform/engine/Engine.h"

namespace bingo {

namespace {

// An absent key gives an empty string, but a key holding null or a number throws: only a string
// passes.
std::string Text(const nlohmann::json& settings, const char* key) {
    const auto found = settings.find(key);
    if (found == settings.end()) return {};
    if (!found->is_string()) {
        throw std::runtime_error(std::string("settings asset PackageSettings: \"") + key +
                                 "\" is not a text");
    }
    return found->get<std::string>();
}

}  // namespace

PackageSettings PackageSettings::Builtin() {
    const auto settings = engine::Engine::Current().GetResources().LoadJson(kAssetName);
    if (!settings || !settings->is_object())
        throw std::runtime_error("settings asset PackageSettings is missing");
    PackageSettings read{Text(*settings, "mainCdnBase"), Text(*settings, "fallbackCdnBase"),
                         Text(*settings, "manifestPublicKey")};
    // A missing key and an explicit "" both arrive here as empty.
    if (read.manifestPublicKey.empty()) read.manifestPublicKey = std::string(BuiltinPackageKey::Hex());
    return read;
}

}  // namespace bingo

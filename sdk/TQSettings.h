#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tessaro {

// The SDK's settings: the built-in data asset "TQSettings", loaded on first use. When the asset is
// missing (or unreadable) default settings are kept: production off, every switch off, every text
// empty. The game id and key identify the app to the native SDK; they are settings of the build and
// never written to a log.
class TQSettings {
public:
    static constexpr std::string_view kAssetName = "TQSettings";

    bool environment = false;  // true in production builds
    bool androidFirebaseFCMEnabled = false;
    bool androidFirebaseLinkEnabled = false;
    bool androidFirebaseConfigEnabled = false;
    bool androidFirebaseAnalyticsEnabled = false;
    std::string gameId;
    std::string gameKey;
    // The attribution token of the play-time event.
    std::string playtimeEventToken;

    // The settings of this run. Safe from any thread.
    static const TQSettings& Get();
    static bool Environment() { return Get().environment; }
    bool AnyAndroidFirebaseEnabled() const;

    // Settings from the asset's JSON form ("Environment", "AndroidFirebaseFCMEnabled", ..., "GameId",
    // "GameKey", "PlaytimeEventToken"); entries of the wrong type keep their defaults.
    static TQSettings FromJson(const nlohmann::json& document);

    // Replaces the settings of this run (tests of production behaviour).
    static void SetForTesting(TQSettings settings);
    static void ResetForTesting();
};

}  // namespace tessaro

/*
 * Names the parameter keys that analytics events have in common, as compile-time strings. Only the
 * spelling is fixed here; the values come from whoever builds the event.
 */
#pragma once

#include <string_view>

namespace bingo {

// The keys of the common parameters merged into most analytics events.
struct TrackCommonEnum {
    static constexpr std::string_view Level = "level";
    static constexpr std::string_view TotalIAP = "total_iap";
    static constexpr std::string_view RegisterDays = "register_days";
    static constexpr std::string_view VIPLevel = "vip_level";
    static constexpr std::string_view UnlockThemeID = "unlock_theme_id";
    static constexpr std::string_view CurrentCoin = "current_coin";
    static constexpr std::string_view CurrentGem = "current_gem";
    static constexpr std::string_view CurrentPowerup = "current_powerup";
    static constexpr std::string_view CurrentRocket = "current_rocket";
    static constexpr std::string_view RoomThemeID = "room_theme_id";
    // Has no underscore, which keeps it apart from the round report's "game_id".
    static constexpr std::string_view GameID = "gameid";
    // Writes betlevel as one word, while the plain bet level below is "bet_level"; searching for
    // one does not find the other.
    static constexpr std::string_view MaxBetLevel = "max_betlevel";
    // The key shortens error to err, as does the detail key that follows.
    static constexpr std::string_view ErrorName = "err_name";
    static constexpr std::string_view ErrorDetail = "err_detail";
    static constexpr std::string_view AppVersion = "app_version";
    static constexpr std::string_view InstallSource = "install_source";
    static constexpr std::string_view BetLevel = "bet_level";
    static constexpr std::string_view RocketTimes = "rocket_times";
    static constexpr std::string_view RocketCount = "rocket_count";
    static constexpr std::string_view RocketExtraBingo = "rocket_extra_bingo";
};

}  // namespace bingo

/*
 * Gives the shell and the game module one spelling for each analytics event name, as compile-time
 * text that needs no object and no set-up. A sender picks a constant and passes it on as the event
 * name along with the parameters. The texts are what leaves the program, so changing one starts a
 * differently named event, while renaming a constant changes nothing in the data.
 */
#pragma once

#include <string_view>

namespace bingo {

// The names of the analytics events that the shell and the game module share.
struct TrackEventName {
    // A string_view does not turn into a std::string by itself, so a call that takes one, such as
    // VendorMan::TrackEvent, needs std::string(TrackEventName::Bingo).
    static constexpr std::string_view Bingo = "bingo_client";
    static constexpr std::string_view NoBingo = "no_bingo_client";
    static constexpr std::string_view BingoEnd = "bingo_end_client";
    static constexpr std::string_view RoundOver = "round_over_client";
    // VendorMan writes ui_click, ui_open, ui_button, funnel and err as literals of its own, so a
    // change to one of those texts has to be made there as well.
    static constexpr std::string_view UIClick = "ui_click";
    static constexpr std::string_view UIWindow = "ui_open";
    static constexpr std::string_view UIButton = "ui_button";
    static constexpr std::string_view Funnel = "funnel";
    static constexpr std::string_view IAPBegin = "iap_begin";
    static constexpr std::string_view UnlockTheme = "unlock_theme";
    static constexpr std::string_view BadBingo = "bad_bingo";
    static constexpr std::string_view CanBingo = "can_bingo";
    static constexpr std::string_view HaveShot = "have_shot";
    static constexpr std::string_view LeagueScore = "league_score";
    static constexpr std::string_view LeftBingo0 = "left_bingo_0";
    static constexpr std::string_view NetMsg = "netmsg";
    static constexpr std::string_view NetDelay = "netdelay";
    static constexpr std::string_view Error = "err";
    static constexpr std::string_view ApplicationQuit = "app_quit";
    static constexpr std::string_view ApplicationResume = "app_resume";
    static constexpr std::string_view AdsShow = "ads_show";
    static constexpr std::string_view AdsViewSuccess = "ads_view_success";
    static constexpr std::string_view AdsViewFail = "ads_view_fail";
    static constexpr std::string_view AdsRequest = "ads_request";
    static constexpr std::string_view AdsLoadingSuccess = "ads_loading_success";
    static constexpr std::string_view AdsLoadingFail = "ads_loading_fail";
    static constexpr std::string_view AdsNotShow = "ads_not_shown";
    static constexpr std::string_view AdsException = "ads_exception";
    static constexpr std::string_view AdsViewReward = "ads_reward";
    static constexpr std::string_view AdsViewClose = "ads_close";
    static constexpr std::string_view AdsAllFail = "ads_all_fail";
    // These four texts contain capitals, unlike the others, so lower-casing names on the way out
    // would produce different events.
    static constexpr std::string_view InternalAdShow = "Internal_Ad_Show";
    static constexpr std::string_view InternalAdClose = "Internal_Ad_Close";
    static constexpr std::string_view InternalAdViewSuccess = "Internal_Ad_View_Success";
    static constexpr std::string_view InternalAdReward = "Internal_Ad_Reward";
    static constexpr std::string_view Rocket = "rocket_client";
};

}  // namespace bingo

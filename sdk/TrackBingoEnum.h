/*
 * Names the keys of a bingo-round report as compile-time strings, so that code building a report
 * can share one spelling of each. The constants hold no values and check nothing. Changing a
 * string renames the field in the report, while renaming a constant leaves the report as it was.
 */
#pragma once

#include <string_view>

namespace bingo {

// The keys of a bingo-round report.
struct TrackBingoEnum {
    static constexpr std::string_view RoomID = "room_id";
    // Here roomtype is one word, unlike the constant's name suggests.
    static constexpr std::string_view RoomTypeID = "roomtype_id";
    // Differs from the common key "gameid", so both can stand in one report without replacing each
    // other.
    static constexpr std::string_view GameID = "game_id";
    static constexpr std::string_view Rank = "rank";
    static constexpr std::string_view CardsCount = "cards_count";
    static constexpr std::string_view CorrectDaubCount = "correct_daub_count";
    static constexpr std::string_view ErrorDaubCount = "error_daub_count";
    // A key of its own beside correct_daub_count and error_daub_count, not a sum of the two by
    // anything defined here.
    static constexpr std::string_view ErrorCorrectDaubCount = "error_correct_daub_count";
    static constexpr std::string_view IgnoreDaubCount = "ignore_daub_count";
    static constexpr std::string_view IgnoreSpecialDaubCount = "ignore_special_daub_count";
    static constexpr std::string_view IsBuff52 = "is_buff52";
    static constexpr std::string_view IsBuff51 = "is_buff51";
    static constexpr std::string_view LastCallOrderClient = "last_call_order_client";
    static constexpr std::string_view LastCallTimeClient = "last_call_time_client";
    static constexpr std::string_view FastCallTimes = "fast_call_times";
    static constexpr std::string_view FastCallBalls = "fast_call_balls";
    static constexpr std::string_view LastClickBingoTime = "last_click_bingo_time";
    static constexpr std::string_view LastDaubTime = "last_daub_time";
    // Has no _client ending, unlike the order and time keys of the last call above.
    static constexpr std::string_view LastCallNumber = "last_call_number";
    // From here to wild_bingo_times the keys come in pairs, a _times key followed by its
    // _bingo_times partner.
    static constexpr std::string_view Daub1XTimes = "daub1x_times";
    static constexpr std::string_view Daub1XBingoTimes = "daub1x_bingo_times";
    static constexpr std::string_view Daub2XTimes = "daub2x_times";
    static constexpr std::string_view Daub2XBingoTimes = "daub2x_bingo_times";
    static constexpr std::string_view Daub3XTimes = "daub3x_times";
    static constexpr std::string_view Daub3XBingoTimes = "daub3x_bingo_times";
    static constexpr std::string_view InstantTimes = "instant_times";
    static constexpr std::string_view InstantBingoTimes = "instant_bingo_times";
    static constexpr std::string_view WildTimes = "wild_times";
    static constexpr std::string_view WildBingoTimes = "wild_bingo_times";
    static constexpr std::string_view Powerup = "powerup";
    static constexpr std::string_view NormalDaub = "normal_daub";
    static constexpr std::string_view PowerupDaub = "powerup_daub";
    static constexpr std::string_view SpecialDaub = "special_daub";
    static constexpr std::string_view BearDaub = "bear_daub";
    static constexpr std::string_view BearBomb = "bear_bomb";
    static constexpr std::string_view BearRefresh = "bear_refresh";
    static constexpr std::string_view BearFirstRefresh = "bear_first_refresh";
    // This text is also the ending of the five paired keys above, such as wild_bingo_times, so
    // look keys up by whole text and not by suffix.
    static constexpr std::string_view BingoTimes = "bingo_times";
    // The key joins cooldown into one word; is_autofire_open below does the same with autofire.
    static constexpr std::string_view IsCoolDown = "is_cooldown";
    static constexpr std::string_view WaitingForWin = "waiting_for_win";
    static constexpr std::string_view WaitingForWinAll = "waiting_for_win_all";
    static constexpr std::string_view IsRocket = "is_rocket";
    static constexpr std::string_view BingoCardsCount = "bingo_cards_count";
    static constexpr std::string_view SwitchCardCount = "switch_card_count";
    static constexpr std::string_view LastPowerupTime = "last_powerup_time";
    static constexpr std::string_view IsAutoFireOpen = "is_autofire_open";
    static constexpr std::string_view CollectionCard = "collection_card";
    static constexpr std::string_view CollectionChest = "collection_chest";
    // The key is plural although the constant is singular, and it is separate from bingo_times.
    static constexpr std::string_view BingoCount = "bingo_counts";
    // The same text as TrackCommonEnum::RocketCount, so in one flat JSON object the two would
    // share a single entry.
    static constexpr std::string_view RocketCount = "rocket_count";
};

}  // namespace bingo

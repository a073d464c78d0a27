#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace bingo {

// The game's constants: numbers, tutorial and reward keys, bet-name keys and addresses. The shell reads
// the two consent-page addresses; the rest belong to the game module. The addresses are those of this
// deployment.
struct GameConst {
    static constexpr std::string_view BINGO = "bingo";
    static constexpr std::string_view BINGO_UPPER = "BINGO";
    // Theme indexes from 500 are feature rooms, from 1000 merge rooms.
    static constexpr std::int32_t FEATUREROOM_THEMEINDEXBEGIN = 500;
    static constexpr std::int32_t MERGEROOM_THEMEINDEXBEGIN = 1000;
    static constexpr std::int32_t MULTIPLE_BINGO_MAXTIMES = 4;
    static constexpr float TUTO_GAME_WAIT_SEC = 3.0F;
    static constexpr float DEFAULT_GAME_WAIT_SEC = 10.0F;
    static constexpr std::int32_t STOPPAGE_BALLNUM = 75;
    static constexpr std::int32_t POWERUP_NEEDDAUB = 3;
    static constexpr float ROCKET_WAITTIME = 2.0F;
    static constexpr std::int32_t ROCKET_GEM = 10;
    static constexpr float SPARE_CARD_SCALE = 0.8F;
    static constexpr std::int32_t MAX_NORMAL_BETLEVEL = 5;
    static constexpr std::int32_t MAX_MYTHIC_BETLEVEL = 10;
    static constexpr std::string_view SA_LOBBY_ISLAND_PREFIX = "sa_lobby_island_";
    static constexpr std::int32_t JACKPOT_MINIMUM_CARDNUM = 4;
    static constexpr std::int32_t JACKPOT_MINIMUM_BETLEVEL = 3;
    static constexpr std::int32_t EPICSLOT_BET3_REWARD_INDEX = 2;
    static constexpr std::int32_t EPICSLOT_BET4_REWARD_INDEX = 3;
    static constexpr std::int32_t EPICSLOT_BET5_REWARD_INDEX = 4;
    static constexpr std::int32_t DEFAULT_JACKPOT_BALLS = 30;
    static constexpr float TRANSITION_DUR = 0.5F;
    static constexpr float LEAGUE_RANK_UNITDUR = 0.1F;
    static constexpr std::string_view URL_TERMOFSERVICE = "https://www.tessaro-games.com/terms-of-service/";
    // Served over HTTPS like the terms page, so the page the player reads cannot be altered in transit.
    static constexpr std::string_view URL_POLICY = "https://www.tessaro-games.com/privacy-policy/";
    static constexpr std::string_view URL_FACEBOOK_HOME = "https://www.facebook.com/bingoshellgame/";
    static constexpr std::string_view TUTO_LEAGUE = "league";
    static constexpr std::string_view TUTO_DAILYTASK = "dailytask";
    static constexpr std::string_view TUTO_DAILYTASK_NEWRULE = "dailytasknewrule";
    static constexpr std::string_view TUTO_HARVEST = "harvest";
    static constexpr std::string_view TUTO_FEATURE = "feature";
    static constexpr std::string_view TUTO_ACT_BINGO_PASS1 = "actbingopass1";
    static constexpr std::string_view LOBBY_FORCE_DOWNLOAD = "lobbyforcedownload";
    static constexpr std::string_view TUTO_PASS1 = "pass1";
    static constexpr std::string_view TUTO_PASS2 = "pass2";
    static constexpr std::string_view TUTO_PASS_NEWRULE = "passnewrule";
    static constexpr std::string_view TUTO_BXD_REWARD = "bxdreward";
    static constexpr std::string_view TUTO_AVATAR = "avatar";
    static constexpr std::string_view TUTO_LPOWERUP = "lpowerup";
    static constexpr std::string_view TUTO_NEWBET = "newbet";
    static constexpr std::string_view TUTO_ALBUTM = "album";
    static constexpr std::string_view TUTO_EPICSLOT_BET_PREFIX = "epicslotbet";
    static constexpr std::string_view TUTO_MYTHIC_BET = "mythicbet";
    static constexpr std::string_view TUTO_FEATURE_TOLOBBY = "featuretolobby";
    static constexpr std::string_view TUTO_THEME_FIRSTREACH2STAR = "themefirstreach2star";
    static constexpr std::string_view TUTO_NORMAL_SETTINS = "normalsettings";
    static constexpr std::string_view TUTO_FEATURE_FIRSTMORE = "featurefirstmore";
    static constexpr std::string_view TUTO_LEVEL_ROAD = "levelroad";
    static constexpr std::string_view TUTO_DAILYBONUS_PROGRESS = "dailybonusprogress";
    static constexpr std::string_view TUTO_KELPA_WHEEL = "kelpawheel";
    static constexpr std::int32_t GAME10_PROGRESSMAX = 100;
    static constexpr std::string_view FACEBOOK_BIND_REWARD_KEY = "fb_bind_reward";
    static constexpr std::int32_t FACEBOOK_BIND_REWARD_ID = 1001;
    static constexpr std::string_view FACEBOOK_LIKE_REWARD_KEY = "fb_like_reward";
    static constexpr std::int32_t FACEBOOK_LIKE_REWARD_ID = 1002;
    static constexpr std::string_view RATEUS_DISPLAYED_TIMES = "rateus_displayed_times";
    static constexpr std::string_view RATEUS_CLICK_TIMES = "rateus_click_times";
    // Localisation keys of the ten bet levels, in order.
    static constexpr std::array<std::string_view, 10> BET_NAMES{
        "tid_game_const_classic", "tid_game_const_big",     "tid_game_const_mega",
        "tid_game_const_super",   "tid_game_const_epic",    "tid_game_const_mythic1",
        "tid_game_const_mythic2", "tid_game_const_mythic3", "tid_game_const_mythic4",
        "tid_game_const_mythic5"};
    static constexpr std::int32_t BADBINGO_RETRYMAXTIME = 3;
    static constexpr float BADBINGO_RETRYDELAY = 1.0F;
    static constexpr std::int32_t LUCKY_STAMP_NUMS = 10;
    static constexpr std::int32_t DAILY_BONUS_TREASURE_NUMS = 7;
    static constexpr std::int32_t OFFER_MAX_BUY_TIME = 999;
    static constexpr float SHOP_CLOSE_STOP_BEFORE_GAME = 3.0F;
    static constexpr std::int32_t NONE_PAY_GROUP = 999;
    static constexpr std::int32_t SILENCE_PAY_GROUP = 998;
    static constexpr float LEFT_ICON_CHANGE_TIME = 5.0F;
    static constexpr float LEFT_ICON_CHANGE_DURATION = 0.5F;
    static constexpr std::string_view BINGOPASS_TRANSITION_GROUP = "bingopass_transition";
    static constexpr std::array<std::int32_t, 3> DAILYTASK_CHEST_STAGE{30, 60, 100};
    static constexpr std::string_view AMAZON_STORE_URL = "https://www.amazon.com/gp/product/B0BINGOSHL";
};

}  // namespace bingo

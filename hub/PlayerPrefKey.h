/*
 * Names the texts under which preferences are stored, so that code can refer to a constant instead
 * of repeating a literal. It holds constants alone: nothing here reads a preference or joins a
 * prefix with its suffix. Each key is a view of a literal and stays valid for the whole run.
 * `kAll` is built from the members and therefore has to follow them. Its size is written out as
 * 126, so a new key needs its own entry there and a larger number.
 */
#pragma once

#include <array>
#include <string_view>

namespace bingo {

// The keys under which values are kept in the device's preferences. Members ending in PREFIX (one
// is spelt PREIFX) and keys ending in "_" are key prefixes. The texts are stored keys and never change;
// misspellings included. The shell itself reads TEST_SERVER_ID, POPUP_POLICY_SHOWED, INSTALL_SOURCE and
// the three lobby failure counters; the rest belong to the game module.
struct PlayerPrefKey {
    // Where member and key are the same text, as here, a rename of the member must still leave the
    // literal as it is. Otherwise a value already stored under the old text would no longer be
    // found.
    static constexpr std::string_view LOCAL_REAL_MONEY = "LOCAL_REAL_MONEY";
    static constexpr std::string_view LOCAL_PLAYER_ID = "LOCAL_PLAYER_ID";
    static constexpr std::string_view TEST_SERVER_ID = "TEST_SERVER_ID";
    static constexpr std::string_view LOCAL_RES_VERSION = "LOCAL_RES_VERSION";
    // The key cannot be worked out from the member name. To trace a key seen in stored preferences
    // back to its member, search for the literal.
    static constexpr std::string_view POWERUP_AUTOUSE = "PU_AU";
    // This key and the next two add "_F" to the member name, so the plain word "VOICE" would
    // address a different entry.
    static constexpr std::string_view VOICE = "VOICE_F";
    static constexpr std::string_view SOUND = "SOUND_F";
    static constexpr std::string_view MUSIC = "MUSIC_F";
    // Begins with "ST_" like the two SETTINGS_DAUBER keys, so that start does not mark out one
    // group of settings.
    static constexpr std::string_view SETTLE_SPEEDUP = "ST_SU";
    // Two other keys begin with this text: `POPUP_NEXT_PREFIX` with "PUPNXT" and
    // `POPUP_POLICY_SHOWED` with "PUPPLCS". A suffix that starts with "NXT" or equals "PLCS" would
    // land on their entries. A number stays clear of both: the suffix 12 gives "PUP12".
    static constexpr std::string_view POPUP_PREFIX = "PUP";
    // A stored key such as "PUPNXT5" also starts with "PUP". Code that sorts keys by their start
    // has to test for this longer text first.
    static constexpr std::string_view POPUP_NEXT_PREFIX = "PUPNXT";
    // Abbreviated after "DT_", while the next key keeps "PROMPT_POP" in full, so there is no
    // common rule that turns a member name into its key.
    static constexpr std::string_view DAILY_TASK_LAST_PROGRESS = "DT_LP";
    static constexpr std::string_view DAILY_TASK_PROMPT_POP = "DT_PROMPT_POP";
    static constexpr std::string_view COMPENSATE = "CSC";
    // The next two keys extend this one: "LRRETS", "LRRETSIG", "LRRETSIGPRM". All three are
    // complete keys rather than prefixes, so they have to be compared in full; removing entries by
    // the start "LRRETS" would take all of them.
    static constexpr std::string_view LASTROUNDRESULTS = "LRRETS";
    static constexpr std::string_view LASTROUNDRESULTSINGAME = "LRRETSIG";
    static constexpr std::string_view LASTROUNDRESULTSINGAMEPARAM = "LRRETSIGPRM";
    // No separator ends this text, nor that of the other members ending in PREFIX. The suffix
    // follows directly, so 7 gives "GPTP7". If a separator is wanted it belongs to the suffix, and
    // the code that writes and the code that reads must build it alike.
    static constexpr std::string_view GAMEPLAY_TUTO_DONTSHOW_PREFIX = "GPTP";
    // A complete key that is also the start of `SETTINGS_DAUBER_COLOR`, "ST_DBC". Matching by
    // start would touch both entries.
    static constexpr std::string_view SETTINGS_DAUBER = "ST_DB";
    static constexpr std::string_view SETTINGS_DAUBER_COLOR = "ST_DBC";
    // A suffix made of two numbers needs something between them: 1 with 12 and 11 with 2 would
    // both give "BLTDP112".
    static constexpr std::string_view BETLEVEL_THEME_DEFAULT_PREFIX = "BLTDP";
    // A complete key, although it equals `POPUP_PREFIX` followed by "PLCS". Clearing popup entries
    // by the start "PUP" would remove this one too, and the shell reads it.
    static constexpr std::string_view POPUP_POLICY_SHOWED = "PUPPLCS";
    // Of the four keys that start with "SV", this one and `SURVEY_ANSWERINDAY_PREFIX` take a
    // suffix, while the two between them are used whole. The survey keys further down, such as
    // `BR_SURVEY`, do not share this start.
    static constexpr std::string_view SURVEY_DAY_PREFIX = "SVDAY";
    static constexpr std::string_view SURVEY_ROUND = "SVRND";
    static constexpr std::string_view SURVEY_CARDS = "SVCRDS";
    static constexpr std::string_view SURVEY_ANSWERINDAY_PREFIX = "SVAIDP";
    // Equal to `AD_PREFIX` followed by "CD", so "CD" must not be used as a suffix of that prefix.
    static constexpr std::string_view AD_CURDAY = "ADCD";
    // The shortest text of all, and the start of `AD_CURDAY` as well. With the suffix 5 the full
    // key is "AD5"; a filter on "AD" alone also returns "ADCD".
    static constexpr std::string_view AD_PREFIX = "AD";
    // `ACTIVITY_BINGOPASS_LAST_PREFIX` is this text with an "A" in front. The two stay apart when
    // matched from the start of a key, but a search for "BPLP" anywhere inside a key finds both.
    static constexpr std::string_view BINGOPASS_LAST_PREFIX = "BPLP";
    // Differs from the "PBPC" of `PIGGY_BANK_PROMPT_COUNT` just by the order of its first two
    // letters. As bare literals the two are easily swapped, and the compiler would not notice.
    static constexpr std::string_view BINGOPASS_PROMPT_COUNT = "BPPC";
    static constexpr std::string_view ACTIVITY_BINGOPASS_LAST_PREFIX = "ABPLP";
    static constexpr std::string_view RENAME_TIMES = "RNTS";
    static constexpr std::string_view USED_FBNAMES = "UFBN";
    // This key and the next differ in the last letter alone, "PBPC" against "PBPV", but hold
    // separate entries.
    static constexpr std::string_view PIGGY_BANK_PROMPT_COUNT = "PBPC";
    static constexpr std::string_view PIGGY_BANK_PROGRESS_VALUE = "PBPV";
    static constexpr std::string_view UNLOCKED_AVATAR = "UNLOCKED_AVATAR";
    static constexpr std::string_view UNLOCKED_DAUBER = "UNLOCKED_DAUBER";
    static constexpr std::string_view LAST_PLAYED_THEME_INDEX = "LAST_PLAYED_THEME_INDEX";
    static constexpr std::string_view LAST_PLAYED_CARD_COUNT = "LAST_PLAYED_CARD_COUNT";
    // The key has no underscore between "BET" and "LEVEL", unlike the member. Making the literal
    // match the member would address another entry and lose the stored value.
    static constexpr std::string_view LAST_PLAYED_BET_LEVEL = "LAST_PLAYED_BETLEVEL";
    static constexpr std::string_view LAST_BEACH_BAR_GOAL = "LAST_BEACH_BAR_GOAL";
    static constexpr std::string_view BET_UNLOCK = "BULK";
    static constexpr std::string_view THEME_STAR_CARDSELECTION_ANIM_PREFIX = "TSCSAP";
    // The member ends in PREIFX, so a search for names ending in PREFIX passes it by, yet it takes
    // a suffix too. The 3 inside is part of the fixed text: the suffix 2 gives "TF3SP2".
    static constexpr std::string_view THEME_FIRST3STAR_PREIFX = "TF3SP";
    static constexpr std::string_view INSTALL_SOURCE = "INSTALL_SOURCE";
    static constexpr std::string_view ENTERED_FEATUREROOM = "ERDFR";
    // One of the few keys in mixed case. Text comparison minds letter case, so an upper-case form
    // would be a different key.
    static constexpr std::string_view NotificationNotClick = "NotificationNotClick";
    static constexpr std::string_view LAST_ROUND_BINGO_OVERFLOW_COUNT = "LAST_ROUND_BINGO_OVERFLOW_COUNT";
    // This key and the next name two independent entries. Writing one leaves the other as it was,
    // so code that needs them in step has to write both.
    static constexpr std::string_view GOLDEN_WHEEL_NEED_SHOW = "GOLDEN_WHEEL_NEED_SHOW";
    static constexpr std::string_view GOLDEN_WHEEL_NEED_REWARD = "GOLDEN_WHEEL_NEED_REWARD";
    // GAME34 has two keys, one ending in MINIGAME and one in CARDSELECTION. GAME35 and GAME36 have
    // the CARDSELECTION key alone.
    static constexpr std::string_view GAME34BUFF_NEED_SHOW_IN_MINIGAME = "GAME34BUFF_NEED_SHOW_IN_MINIGAME";
    static constexpr std::string_view GAME34BUFF_NEED_SHOW_IN_CARDSELECTION =
        "GAME34BUFF_NEED_SHOW_IN_CARDSELECTION";
    static constexpr std::string_view GAME35BUFF_NEED_SHOW_IN_CARDSELECTION =
        "GAME35BUFF_NEED_SHOW_IN_CARDSELECTION";
    static constexpr std::string_view GAME36BUFF_NEED_SHOW_IN_CARDSELECTION =
        "GAME36BUFF_NEED_SHOW_IN_CARDSELECTION";
    // Here the suffix comes last: 40 gives "BUFF_NEED_SHOW_IN_CARDSELECTION_GAME40". The three
    // fixed keys above carry their number at the front, so this prefix does not reach them. The
    // suffix 34 gives a key ending in "_GAME34", which is a separate entry from
    // "GAME34BUFF_NEED_SHOW_IN_CARDSELECTION".
    static constexpr std::string_view BUFF_NEED_SHOW_IN_CARDSELECTION_PREFIX =
        "BUFF_NEED_SHOW_IN_CARDSELECTION_GAME";
    // Nothing here fixes the type or unit of a stored time, for this key or the others ending in
    // TIME. The code that writes such a value and the code that reads it have to agree on both.
    static constexpr std::string_view GAME57_OFFER_END_TIME = "GAME57_OFFER_END_TIME";
    static constexpr std::string_view GAME57_OFFER_LAST_POP_TIME = "GAME57_OFFER_LAST_POP_TIME";
    // The key leaves out the "ENTERED_" of the member, whereas `ENTERED_FEATUREROOM` is shortened
    // as a whole.
    static constexpr std::string_view ENTERED_MERGE_MULTIPLE_BINGO = "MERGE_MULTIPLE_BINGO";
    // The ACT7, ACT26 and ACT52 keys repeat this text with another number. As the number stands
    // near the front, no prefix plus suffix can produce them, and a further one needs a constant
    // of its own.
    static constexpr std::string_view ACT14BUNDLE_WINDOW_LAST_POP_TIME = "ACT14BUNDLE_WINDOW_LAST_POP_TIME";
    static constexpr std::string_view ACT7BUNDLE_WINDOW_LAST_POP_TIME = "ACT7BUNDLE_WINDOW_LAST_POP_TIME";
    // The suffix follows the final "P" directly, so 2 gives "ACT4BUNDLE_DAS_P2". The ACT35 prefix
    // already differs at the fourth character, so neither picks up entries of the other.
    static constexpr std::string_view ACT4BUNDLE_DURINGACTSHOWED_PREFIX = "ACT4BUNDLE_DAS_P";
    static constexpr std::string_view ACT26BUNDLE_WINDOW_LAST_POP_TIME = "ACT26BUNDLE_WINDOW_LAST_POP_TIME";
    static constexpr std::string_view GAME36ARROW_WINDOW_LAST_POP_TIME = "GAME36ARROW_WINDOW_LAST_POP_TIME";
    static constexpr std::string_view ACT35BUNDLE_DURINGACTSHOWED_PREFIX = "ACT35BUNDLE_DAS_P";
    static constexpr std::string_view ACT52BUNDLE_WINDOW_LAST_POP_TIME = "ACT52BUNDLE_WINDOW_LAST_POP_TIME";
    static constexpr std::string_view ACT57SUPER_WHEELS_FREE = "ACT57SUPER_WHEELS_FREE";
    static constexpr std::string_view ACT57SUPER_WHEELS_REWARD = "ACT57SUPER_WHEELS_REWARD";
    static constexpr std::string_view ACT57SUPER_WHEELS_SHOW_ITEM = "ACT57SUPER_WHEELS_SHOW_ITEM";
    static constexpr std::string_view ACT62FINAL_GIFT_UNLOCK = "ACT62FINAL_GIFT_UNLOCK";
    static constexpr std::string_view ACT80_SPIN = "ACT80_SPIN";
    // A complete key and at the same time the start of `ACT80_LOCAL_DATA_DETAIL`. Removing one
    // does not remove the other, unless entries are matched by their start.
    static constexpr std::string_view ACT80_LOCAL_DATA = "ACT80_LOCAL_DATA";
    static constexpr std::string_view ACT80_LOCAL_DATA_DETAIL = "ACT80_LOCAL_DATA_DETAIL";
    static constexpr std::string_view ACT82_LOCAL_DATA = "ACT82_LOCAL_DATA";
    static constexpr std::string_view ACT142_LOCAL_DATA = "ACT142_LOCAL_DATA";
    // The four ACT92 keys form two pairs of CD and DETAIL, and ACT140 has the same four with its
    // own number. Code carried over from one set to the other has to change all four constants;
    // one left behind would read and overwrite the entry of the other set.
    static constexpr std::string_view ACT92_ROLL_DICE_CD = "ACT92_ROLL_DICE_CD";
    static constexpr std::string_view ACT92_ROLL_DICE_DETAIL = "ACT92_ROLL_DICE_DETAIL";
    static constexpr std::string_view ACT92_BOSS_RESET_CD = "ACT92_BOSS_RESET_CD";
    static constexpr std::string_view ACT92_BOSS_RESET_DETAIL = "ACT92_BOSS_RESET_DETAIL";
    static constexpr std::string_view ACT140_ROLL_DICE_CD = "ACT140_ROLL_DICE_CD";
    static constexpr std::string_view ACT140_ROLL_DICE_DETAIL = "ACT140_ROLL_DICE_DETAIL";
    static constexpr std::string_view ACT140_BOSS_RESET_CD = "ACT140_BOSS_RESET_CD";
    static constexpr std::string_view ACT140_BOSS_RESET_DETAIL = "ACT140_BOSS_RESET_DETAIL";
    // The numbered forms are 2, 4, 5 and 6; no 3 is declared. The numbers belong to fixed texts,
    // so a loop from 2 to 6 that builds the keys itself would also address "BR_SURVEY3", which is
    // not in `kAll`.
    static constexpr std::string_view BR_SURVEY = "BR_SURVEY";
    // The key ends in 2 although the member does not, so "LR_SURVEY" is not the stored text. It is
    // also one letter away from the `BR_SURVEY2` key below.
    static constexpr std::string_view LR_SURVEY = "LR_SURVEY2";
    static constexpr std::string_view BR_SURVEY2 = "BR_SURVEY2";
    static constexpr std::string_view BR_SURVEY4 = "BR_SURVEY4";
    static constexpr std::string_view BR_SURVEY5 = "BR_SURVEY5";
    static constexpr std::string_view BR_SURVEY6 = "BR_SURVEY6";
    static constexpr std::string_view SOCIAL_SURVEY = "SC_SURVEY";
    static constexpr std::string_view ACTIVITY_END_REWARD = "ACTIVITY_END_REWARD";
    static constexpr std::string_view COMMON_NOTICE_REWARD = "COMMON_NOTICE_REWARD";
    static constexpr std::string_view ACT43BUYTIPS_SHOW_HASBADBINGOCARD = "ACT43BUYTIPS_SHOW_HASBADBINGOCARD";
    // The speed and wall keys each have a partner with "BUY_" after "PCM_BUFF_". These are four
    // separate entries, and matching by the start "PCM_BUFF_" would take in all of them.
    static constexpr std::string_view PCM_BUFF_PUSH_SPEED = "PCM_BUFF_PUSH_SPEED";
    static constexpr std::string_view PCM_BUFF_WALL = "PCM_BUFF_WALL";
    static constexpr std::string_view PCM_UNLOCK_NEW_CHAPTER = "PCM_UNLOCK_NEW_CHAPTER";
    static constexpr std::string_view PCM_BUFF_BUY_WALL = "PCM_BUFF_BUY_WALL";
    static constexpr std::string_view PCM_BUFF_BUY_PUSH_SPEED = "PCM_BUFF_BUY_PUSH_SPEED";
    static constexpr std::string_view PCM_CHAPTER_REWARD_DOUBLE = "PCM_CHAPTER_REWARD_DOUBLE";
    static constexpr std::string_view ENTER_ROOM_TOLCOUNT = "ERTC";
    // Member and key are misspelt in different ways, "SCRTACH" and "SRATCH", so a search for one
    // does not find the other.
    static constexpr std::string_view SCRTACH_CARD_REWARD_COUNT = "SRATCH_CRC";
    static constexpr std::string_view QUICK_ROUNDOVER_MODE = "QUICK_RO_MODE";
    // This key and the next shorten the word to "URLF", so a search of stored keys for "FALLBACK"
    // finds the service keys below but not these two.
    static constexpr std::string_view URLFALLBACK_LOBBY = "URLF_LB";
    static constexpr std::string_view URLFALLBACK_ROOM = "URLF_RM";
    // The room keys and the lobby keys mirror each other: the same three endings after "ROOM_" and
    // "LOBBY_". Choosing a constant from the wrong set still compiles, and the value then goes to
    // the entry of the other service.
    static constexpr std::string_view ROOM_SERVICE_FAILURE = "ROOM_SERVICE_FAILURE";
    static constexpr std::string_view ROOM_FALLBACK_SERVICE_FAILURE = "ROOM_FALLBACK_SERVICE_FAILURE";
    static constexpr std::string_view ROOM_FALLBACK_SERVICE_INDEX = "ROOM_FALLBACK_SERVICE_INDEX";
    static constexpr std::string_view LOBBY_SERVICE_FAILURE = "LOBBY_SERVICE_FAILURE";
    static constexpr std::string_view LOBBY_FALLBACK_SERVICE_FAILURE = "LOBBY_FALLBACK_SERVICE_FAILURE";
    static constexpr std::string_view LOBBY_FALLBACK_SERVICE_INDEX = "LOBBY_FALLBACK_SERVICE_INDEX";
    // This key starts with "ACT87_" and the next with "Act87_". A filter that minds letter case
    // and looks for one of them misses the other.
    static constexpr std::string_view ACT87_Reward = "ACT87_Reward";
    static constexpr std::string_view Act87_MailRedPoint = "Act87_MailRedPoint";
    static constexpr std::string_view GUIDE1_1_MINIGAME_PLAYED = "G1MGPYED";
    // The separator is already part of this text and the next two, so the suffix 42 gives
    // "SDKUP_N_42"; adding an underscore in the calling code would double it. The three texts
    // differ right after "SDKUP_", so matching by the start of one does not take in entries of
    // another.
    static constexpr std::string_view SDKUSERKEYPREFIX_NAME = "SDKUP_N_";
    static constexpr std::string_view SDKUSERKEYPREFIX_LEVEL = "SDKUP_LV_";
    static constexpr std::string_view SDKUSERKEYPREFIX_VIPLV = "SDKUP_VLV_";
    // Only the underscore at the end of the key shows that a suffix is needed; the member name
    // gives no sign of it. Used bare, it would be a single entry shared by every case that should
    // have its own.
    static constexpr std::string_view ACT60_PLOT_GUIDE = "ACT60_PLOT_";
    static constexpr std::string_view ACT97_LEVEL_UP_POP_TIME = "ACT97_LEVEL_UP_POP_TIME";
    static constexpr std::string_view ACT97_LEVEL_UP_POP_COUNT = "ACT97_LEVEL_UP_POP_COUNT";
    static constexpr std::string_view ACT97_NEXT_CHOOSE_WINDOW = "ACT97_NEXT_CHOOSE_WINDOW";
    static constexpr std::string_view ACT113_PLAYER_POS = "ACT113_PLAYER_POS";
    // The final underscore is in the key but not in the member name, here and in
    // `LAST_LEVELROAD_SHOW_LEVEL`. The suffix 4 gives "NOT_SHOW_FUNCTION_TYPE_4".
    static constexpr std::string_view NOT_SHOW_FUNCTION_TYPE = "NOT_SHOW_FUNCTION_TYPE_";
    static constexpr std::string_view LAST_LEVELROAD_SHOW_LEVEL = "LAST_LEVELROAD_SHOW_LEVEL_";
    static constexpr std::string_view USE_SD_ATLAS = "USE_SD_ATLAS";
    static constexpr std::string_view SHOW_SD_SUGGESTION_DECORATION_SCHEDULE =
        "SHOW_SD_SUGGESTION_DECORATION_SCHEDULE";
    static constexpr std::string_view ACT101_EXTRA_BUFF_POP_TIME = "ACT101_EXTRA_BUFF_POP_TIME";
    // Also the last entry of `kAll`. Raising the array size to 127 without adding an entry would
    // still compile and leave an empty view at the end, while an extra entry without a larger size
    // does not compile.
    static constexpr std::string_view ACT118_PlayerOldPoint = "ACT118_PlayerOldPoint";

    // Every key, in declaration order.
    static constexpr std::array<std::string_view, 126> kAll{LOCAL_REAL_MONEY,
                                                            LOCAL_PLAYER_ID,
                                                            TEST_SERVER_ID,
                                                            LOCAL_RES_VERSION,
                                                            POWERUP_AUTOUSE,
                                                            VOICE,
                                                            SOUND,
                                                            MUSIC,
                                                            SETTLE_SPEEDUP,
                                                            POPUP_PREFIX,
                                                            POPUP_NEXT_PREFIX,
                                                            DAILY_TASK_LAST_PROGRESS,
                                                            DAILY_TASK_PROMPT_POP,
                                                            COMPENSATE,
                                                            LASTROUNDRESULTS,
                                                            LASTROUNDRESULTSINGAME,
                                                            LASTROUNDRESULTSINGAMEPARAM,
                                                            GAMEPLAY_TUTO_DONTSHOW_PREFIX,
                                                            SETTINGS_DAUBER,
                                                            SETTINGS_DAUBER_COLOR,
                                                            BETLEVEL_THEME_DEFAULT_PREFIX,
                                                            POPUP_POLICY_SHOWED,
                                                            SURVEY_DAY_PREFIX,
                                                            SURVEY_ROUND,
                                                            SURVEY_CARDS,
                                                            SURVEY_ANSWERINDAY_PREFIX,
                                                            AD_CURDAY,
                                                            AD_PREFIX,
                                                            BINGOPASS_LAST_PREFIX,
                                                            BINGOPASS_PROMPT_COUNT,
                                                            ACTIVITY_BINGOPASS_LAST_PREFIX,
                                                            RENAME_TIMES,
                                                            USED_FBNAMES,
                                                            PIGGY_BANK_PROMPT_COUNT,
                                                            PIGGY_BANK_PROGRESS_VALUE,
                                                            UNLOCKED_AVATAR,
                                                            UNLOCKED_DAUBER,
                                                            LAST_PLAYED_THEME_INDEX,
                                                            LAST_PLAYED_CARD_COUNT,
                                                            LAST_PLAYED_BET_LEVEL,
                                                            LAST_BEACH_BAR_GOAL,
                                                            BET_UNLOCK,
                                                            THEME_STAR_CARDSELECTION_ANIM_PREFIX,
                                                            THEME_FIRST3STAR_PREIFX,
                                                            INSTALL_SOURCE,
                                                            ENTERED_FEATUREROOM,
                                                            NotificationNotClick,
                                                            LAST_ROUND_BINGO_OVERFLOW_COUNT,
                                                            GOLDEN_WHEEL_NEED_SHOW,
                                                            GOLDEN_WHEEL_NEED_REWARD,
                                                            GAME34BUFF_NEED_SHOW_IN_MINIGAME,
                                                            GAME34BUFF_NEED_SHOW_IN_CARDSELECTION,
                                                            GAME35BUFF_NEED_SHOW_IN_CARDSELECTION,
                                                            GAME36BUFF_NEED_SHOW_IN_CARDSELECTION,
                                                            BUFF_NEED_SHOW_IN_CARDSELECTION_PREFIX,
                                                            GAME57_OFFER_END_TIME,
                                                            GAME57_OFFER_LAST_POP_TIME,
                                                            ENTERED_MERGE_MULTIPLE_BINGO,
                                                            ACT14BUNDLE_WINDOW_LAST_POP_TIME,
                                                            ACT7BUNDLE_WINDOW_LAST_POP_TIME,
                                                            ACT4BUNDLE_DURINGACTSHOWED_PREFIX,
                                                            ACT26BUNDLE_WINDOW_LAST_POP_TIME,
                                                            GAME36ARROW_WINDOW_LAST_POP_TIME,
                                                            ACT35BUNDLE_DURINGACTSHOWED_PREFIX,
                                                            ACT52BUNDLE_WINDOW_LAST_POP_TIME,
                                                            ACT57SUPER_WHEELS_FREE,
                                                            ACT57SUPER_WHEELS_REWARD,
                                                            ACT57SUPER_WHEELS_SHOW_ITEM,
                                                            ACT62FINAL_GIFT_UNLOCK,
                                                            ACT80_SPIN,
                                                            ACT80_LOCAL_DATA,
                                                            ACT80_LOCAL_DATA_DETAIL,
                                                            ACT82_LOCAL_DATA,
                                                            ACT142_LOCAL_DATA,
                                                            ACT92_ROLL_DICE_CD,
                                                            ACT92_ROLL_DICE_DETAIL,
                                                            ACT92_BOSS_RESET_CD,
                                                            ACT92_BOSS_RESET_DETAIL,
                                                            ACT140_ROLL_DICE_CD,
                                                            ACT140_ROLL_DICE_DETAIL,
                                                            ACT140_BOSS_RESET_CD,
                                                            ACT140_BOSS_RESET_DETAIL,
                                                            BR_SURVEY,
                                                            LR_SURVEY,
                                                            BR_SURVEY2,
                                                            BR_SURVEY4,
                                                            BR_SURVEY5,
                                                            BR_SURVEY6,
                                                            SOCIAL_SURVEY,
                                                            ACTIVITY_END_REWARD,
                                                            COMMON_NOTICE_REWARD,
                                                            ACT43BUYTIPS_SHOW_HASBADBINGOCARD,
                                                            PCM_BUFF_PUSH_SPEED,
                                                            PCM_BUFF_WALL,
                                                            PCM_UNLOCK_NEW_CHAPTER,
                                                            PCM_BUFF_BUY_WALL,
                                                            PCM_BUFF_BUY_PUSH_SPEED,
                                                            PCM_CHAPTER_REWARD_DOUBLE,
                                                            ENTER_ROOM_TOLCOUNT,
                                                            SCRTACH_CARD_REWARD_COUNT,
                                                            QUICK_ROUNDOVER_MODE,
                                                            URLFALLBACK_LOBBY,
                                                            URLFALLBACK_ROOM,
                                                            ROOM_SERVICE_FAILURE,
                                                            ROOM_FALLBACK_SERVICE_FAILURE,
                                                            ROOM_FALLBACK_SERVICE_INDEX,
                                                            LOBBY_SERVICE_FAILURE,
                                                            LOBBY_FALLBACK_SERVICE_FAILURE,
                                                            LOBBY_FALLBACK_SERVICE_INDEX,
                                                            ACT87_Reward,
                                                            Act87_MailRedPoint,
                                                            GUIDE1_1_MINIGAME_PLAYED,
                                                            SDKUSERKEYPREFIX_NAME,
                                                            SDKUSERKEYPREFIX_LEVEL,
                                                            SDKUSERKEYPREFIX_VIPLV,
                                                            ACT60_PLOT_GUIDE,
                                                            ACT97_LEVEL_UP_POP_TIME,
                                                            ACT97_LEVEL_UP_POP_COUNT,
                                                            ACT97_NEXT_CHOOSE_WINDOW,
                                                            ACT113_PLAYER_POS,
                                                            NOT_SHOW_FUNCTION_TYPE,
                                                            LAST_LEVELROAD_SHOW_LEVEL,
                                                            USE_SD_ATLAS,
                                                            SHOW_SD_SUGGESTION_DECORATION_SCHEDULE,
                                                            ACT101_EXTRA_BUFF_POP_TIME,
                                                            ACT118_PlayerOldPoint};
};

}  // namespace bingo

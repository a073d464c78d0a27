/*
 * Reads and writes the player's language preference. Both getters go back to the stored text and
 * refresh the shared state before they answer, so a preference changed elsewhere is seen at the
 * next call.
 */
#include "hub/LocalizeInfo.h"

#include "core/InvariantText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"

namespace bingo {

namespace {

constexpr std::string_view kDefaultLanguage = "EN";

std::string StoredChoice() {
    return engine::Engine::Current().GetPreferences().GetString(LocalizeInfo::LOCALIZE_PREFS_KEY,
                                                                kDefaultLanguage);
}

}  // namespace

struct LocalizeInfo::State {
    LocalizeEnum localizeLang = LocalizeEnum::EN;
    std::string localizeLangName;
};

LocalizeInfo::State& LocalizeInfo::GetState() {
    static State state;
    return state;
}

LocalizeEnum LocalizeInfo::LocalizeLang() {
    BINGO_MAIN_THREAD_ONLY("LocalizeInfo");
    // The match minds letter case: a stored "fr" gives EN here, while `LocalizeLangName` returns
    // "fr" for it.
    GetState().localizeLang = ParseLocalizeEnum(StoredChoice()).value_or(LocalizeEnum::EN);
    return GetState().localizeLang;
}

std::string LocalizeInfo::LocalizeLangName() {
    BINGO_MAIN_THREAD_ONLY("LocalizeInfo");
    GetState().localizeLangName = InvariantText::ToLower(StoredChoice());
    return GetState().localizeLangName;
}

void LocalizeInfo::SetLocalLizeLangEnum(LocalizeEnum localizeLang) {
    BINGO_MAIN_THREAD_ONLY("LocalizeInfo");
    // The exact member name is stored, since `ParseLocalizeEnum` would not recognise the
    // lower-case form on the way back.
    const std::string name(LocalizeEnumName(localizeLang));
    GetState().localizeLangName = InvariantText::ToLower(name);
    engine::Engine::Current().GetPreferences().SetString(LOCALIZE_PREFS_KEY, name);
    GetState().localizeLang = localizeLang;
}

void LocalizeInfo::InitDefaultLang() {
    BINGO_MAIN_THREAD_ONLY("LocalizeInfo");
    engine::Engine& engine = engine::Engine::Current();
    // Read without `StoredChoice`, whose default "EN" would make an absent choice look like a
    // stored one.
    if (!engine.GetPreferences().GetString(LOCALIZE_PREFS_KEY).empty()) return;
    SetLocalLizeLangEnum(LocalizeEnumOfSystemLanguage(engine.GetApplication().systemLanguage));
}

void LocalizeInfo::ResetForTesting() { GetState() = State{}; }

}  // namespace bingo

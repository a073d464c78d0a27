#pragma once

#include <string>

#include "hub/LocalizeAOTSO.h"
#include "hub/LocalizeEnum.h"

namespace bingo {

// The player's language choice, kept as the stored preference "localize_prefs_key" (a member name of
// `LocalizeEnum`). Offered to the game module; the shell itself does not call it. Main thread only.
class LocalizeInfo {
public:
    static constexpr std::string_view LOCALIZE_PREFS_KEY = LocalizeAOTSO::LOCALIZE_PREFS_KEY;

    // The stored choice (default "EN") as an exact member name; any other text gives `EN`.
    static LocalizeEnum LocalizeLang();
    // The stored choice (default "EN") in lower case, e.g. "fr".
    static std::string LocalizeLangName();
    static void SetLocalLizeLangEnum(LocalizeEnum localizeLang);
    // Stores the device's system language as the choice when none is stored yet.
    static void InitDefaultLang();

    static void ResetForTesting();

private:
    struct State;
    static State& GetState();
};

}  // namespace bingo

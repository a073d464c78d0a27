/*
 * Looks up shell texts in one process-wide table. A look-up runs from `GetString` to
 * `GetCurLangSO`, which on first use lets `InitLang` choose the code and `LoadTable` read the
 * asset. Load failures are logged and end in an empty table, so the caller sees keys in place of
 * texts rather than an exception.
 */
#include "hub/LocalizeAOTSO.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/BLog.h"
#include "hub/LocalizeEnum.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"

namespace bingo {

// `InitLang` changes `lang` alone and leaves a loaded table in place; `Reload` replaces both.
struct LocalizeAOTSO::State {
    std::string lang;
    // A table that failed to load stays here empty, so the resource is not read again on every look-up.
    std::unique_ptr<LocalizeAOTSO> table;
};

LocalizeAOTSO::State& LocalizeAOTSO::GetState() {
    static State state;
    return state;
}

std::string LocalizeAOTSO::GetString(std::string_view key) {
    BINGO_MAIN_THREAD_ONLY("LocalizeAOTSO");
    const auto& table = GetCurLangSO().DictLang;
    // The map hashes `std::string`, so the view has to be copied into one for the search.
    const auto found = table.find(std::string(key));
    return found != table.end() ? found->second : std::string(key);
}

const LocalizeAOTSO& LocalizeAOTSO::GetCurLangSO() {
    BINGO_MAIN_THREAD_ONLY("LocalizeAOTSO");
    State& state = GetState();
    if (!state.table) {
        if (engine::Engine::TryCurrent() == nullptr) {
            // The static gives the returned reference something lasting to refer to. `state.table`
            // stays null, so a later call with an engine running still loads the real table.
            static const LocalizeAOTSO empty;
            return empty;
        }
        InitLang();
        state.table = LoadTable(state.lang);
    }
    return *state.table;
}

void LocalizeAOTSO::InitLang() {
    BINGO_MAIN_THREAD_ONLY("LocalizeAOTSO");
    engine::Engine& engine = engine::Engine::Current();
    const std::string stored = engine.GetPreferences().GetString(LOCALIZE_PREFS_KEY);
    const LocalizeEnum language = stored.empty()
                                      ? LocalizeEnum::EN
                                      : LocalizeEnumOfSystemLanguage(engine.GetApplication().systemLanguage);
    GetState().lang = std::string(LangTableCode(language));
}

void LocalizeAOTSO::Reload() {
    BINGO_MAIN_THREAD_ONLY("LocalizeAOTSO");
    State& state = GetState();
    InitLang();
    // The new table is complete before the assignment destroys the old one, which ends references
    // handed out by `GetCurLangSO`.
    state.table = LoadTable(state.lang);
}

const std::string& LocalizeAOTSO::Lang() {
    BINGO_MAIN_THREAD_ONLY("LocalizeAOTSO");
    return GetState().lang;
}

LocalizeAOTSO LocalizeAOTSO::FromJson(const nlohmann::json& document) {
    if (!document.is_object()) throw std::invalid_argument("a language table must be a JSON object");
    LocalizeAOTSO table;
    table.DictLang.reserve(document.size());
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) table.DictLang.emplace(key, value.get<std::string>());
    }
    return table;
}

std::unique_ptr<LocalizeAOTSO> LocalizeAOTSO::LoadTable(const std::string& code) {
    const std::string name = std::string(kResourcePrefix) + code;
    try {
        // An empty result means a missing asset. A document that is not an object makes `FromJson`
        // throw and is reported by the catch below.
        if (const auto document = engine::Engine::Current().GetResources().LoadJson(name)) {
            return std::make_unique<LocalizeAOTSO>(FromJson(*document));
        }
        BLog::Error("LocalizeAOTSO: built-in language table " + name + " is missing");
    } catch (const std::exception& error) {
        BLog::Error("LocalizeAOTSO: built-in language table " + name + " cannot be read: " + error.what());
    }
    // The result is never null, which `GetCurLangSO` relies on when it dereferences the table.
    return std::make_unique<LocalizeAOTSO>();
}

void LocalizeAOTSO::ResetForTesting() { GetState() = State{}; }

}  // namespace bingo

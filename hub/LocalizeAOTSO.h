#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

namespace bingo {

// The built-in language table of the shell: the texts it shows before the game module and its own
// tables are loaded (board texts, labels of shell templates). One built-in data asset per language,
// "data/lang_" + code, each a JSON object from text key to text. The table of the current language is
// loaded on first use and kept; `Reload` picks the language again. Main thread only.
class LocalizeAOTSO {
public:
    static constexpr std::string_view LOCALIZE_PREFS_KEY = "localize_prefs_key";
    static constexpr std::string_view kResourcePrefix = "data/lang_";

    // Key to localised text.
    std::unordered_map<std::string, std::string> DictLang;

    // The text of `key` in the current table, or `key` itself when the table has no such entry (or
    // could not be loaded).
    static std::string GetString(std::string_view key);
    // The current table, loaded on first use; valid until the next `Reload`. Without a running engine, an
    // empty table that is not kept.
    static const LocalizeAOTSO& GetCurLangSO();
    // Chooses the language code of the table: "en" while the language preference is absent or empty,
    // otherwise the device's system language decides.
    static void InitLang();
    // Chooses the code again and loads its table, replacing the current one.
    static void Reload();
    // Code of the loaded table: "en", "fr", "ge" or "ja".
    static const std::string& Lang();

    // A table from its JSON form; entries that are not texts are skipped. Throws std::invalid_argument
    // when the document is not an object.
    static LocalizeAOTSO FromJson(const nlohmann::json& document);

    static void ResetForTesting();

private:
    struct State;
    static State& GetState();
    static std::unique_ptr<LocalizeAOTSO> LoadTable(const std::string& code);
};

}  // namespace bingo

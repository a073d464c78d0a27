/*
 * Translates between language values, member names, table codes and system language names by
 * searching one constant table. An unknown system language falls back to English, while an unknown
 * member name gives none.
 */
#include "hub/LocalizeEnum.h"

#include <array>
#include <utility>

namespace bingo {

namespace {

struct LanguageRow {
    LocalizeEnum value;
    std::string_view name;
    std::string_view tableCode;
    std::string_view systemLanguage;
};

// EN has to stay first, because `RowOf` falls back to the first row. A new language needs a row
// here and a larger array size.
constexpr std::array<LanguageRow, 4> kLanguages{{
    {LocalizeEnum::EN, "EN", "en", "English"},
    {LocalizeEnum::FR, "FR", "fr", "French"},
    {LocalizeEnum::DE, "DE", "ge", "German"},
    {LocalizeEnum::JA, "JA", "ja", "Japanese"},
}};

const LanguageRow& RowOf(LocalizeEnum value) {
    for (const auto& row : kLanguages) {
        if (row.value == value) return row;
    }
    // Reached for a number cast to the enum without a row, such as 9, which is then treated as EN.
    return kLanguages.front();
}

}  // namespace

std::string_view LocalizeEnumName(LocalizeEnum value) { return RowOf(value).name; }

std::optional<LocalizeEnum> ParseLocalizeEnum(std::string_view name) {
    for (const auto& row : kLanguages) {
        if (row.name == name) return row.value;
    }
    return std::nullopt;
}

LocalizeEnum LocalizeEnumOfSystemLanguage(std::string_view systemLanguage) {
    for (const auto& row : kLanguages) {
        if (row.systemLanguage == systemLanguage) return row.value;
    }
    return LocalizeEnum::EN;
}

std::string_view LangTableCode(LocalizeEnum value) { return RowOf(value).tableCode; }

}  // namespace bingo

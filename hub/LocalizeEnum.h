#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bingo {

// The languages the game offers. German is `DE` here but "ge" in the names of the built-in tables.
enum class LocalizeEnum : std::int32_t { EN = 0, FR = 1, DE = 2, JA = 3 };

// The member name ("EN", "FR", "DE", "JA").
std::string_view LocalizeEnumName(LocalizeEnum value);
// The member of that exact name (letter case counts), or none.
std::optional<LocalizeEnum> ParseLocalizeEnum(std::string_view name);
// The language of the device's system language name ("Japanese", "German", "French"); `EN` otherwise.
LocalizeEnum LocalizeEnumOfSystemLanguage(std::string_view systemLanguage);
// The code in the built-in table names: "en", "fr", "ge", "ja".
std::string_view LangTableCode(LocalizeEnum value);

}  // namespace bingo

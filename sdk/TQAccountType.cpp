/*
 * Converts account types between the enumeration, its member names, the SDK's texts and plain
 * integers by linear search over two constant tables. kNames holds one row for each enumerator and
 * also serves as the list of valid integers, whereas kTexts may hold several texts for one type. A
 * new enumerator therefore needs a row in kNames, or TQAccountTypeFromInt will turn it into
 * NotSpecified.
 */
#include "sdk/TQAccountType.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace tessaro {

namespace {

using enum TQAccountType;

// The array size is written out, so adding a row means raising it as well.
constexpr std::array<std::pair<TQAccountType, std::string_view>, 19> kNames{{
    {QPAccountTypeUnknown, "QPAccountTypeUnknown"},
    {QPAccountTypeExpress, "QPAccountTypeExpress"},
    {QPAccountTypeEmail, "QPAccountTypeEmail"},
    {QPAccountTypeFacebook, "QPAccountTypeFacebook"},
    {QPAccountTypeVK, "QPAccountTypeVK"},
    {QPAccountTypeWechat, "QPAccountTypeWechat"},
    {QPAccountTypeGooglePlus, "QPAccountTypeGooglePlus"},
    {QPAccountTypeGameCenter, "QPAccountTypeGameCenter"},
    {QPAccountTypeNotSpecified, "QPAccountTypeNotSpecified"},
    {QPAccountTypeMobile, "QPAccountTypeMobile"},
    {QPAccountTypeNaver, "QPAccountTypeNaver"},
    {QPAccountTypeGoogle, "QPAccountTypeGoogle"},
    {QPAccountTypeCache, "QPAccountTypeCache"},
    {QPAccountTypeApple, "QPAccountTypeApple"},
    {QPAccountTypeTwitter, "QPAccountTypeTwitter"},
    {QPAccountTypePlatform, "QPAccountTypePlatform"},
    {QPAccountTypeHuawei, "QPAccountTypeHuawei"},
    {QPAccountTypeTqid, "QPAccountTypeTqid"},
    {QPAccountTypeGooglePgs, "QPAccountTypeGooglePgs"},
}};

// The first text of a type is the one the SDK writes.
constexpr std::array<std::pair<std::string_view, TQAccountType>, 20> kTexts{{
    {"express", QPAccountTypeExpress},       {"email", QPAccountTypeEmail},
    {"facebook", QPAccountTypeFacebook},     {"fb", QPAccountTypeFacebook},
    {"fb-business", QPAccountTypeFacebook},  {"vk", QPAccountTypeVK},
    {"wechat", QPAccountTypeWechat},         {"googleplus", QPAccountTypeGooglePlus},
    {"gamecenter", QPAccountTypeGameCenter}, {"gc", QPAccountTypeGameCenter},
    {"mobile", QPAccountTypeMobile},         {"naver", QPAccountTypeNaver},
    {"google", QPAccountTypeGoogle},         {"cache", QPAccountTypeCache},
    {"apple", QPAccountTypeApple},           {"twitter", QPAccountTypeTwitter},
    {"huawei", QPAccountTypeHuawei},         {"tqid", QPAccountTypeTqid},
    {"google-pgs", QPAccountTypeGooglePgs},  {"googlepgs", QPAccountTypeGooglePgs},
}};

}  // namespace

std::string_view TQAccountTypeName(TQAccountType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) return name;
    }
    return "QPAccountTypeNotSpecified";
}

// An absent text and an unknown one differ: no text gives Unknown, while "" or "other" gives
// NotSpecified.
TQAccountType TQAccountTypeFromText(std::optional<std::string_view> text) {
    if (!text) return QPAccountTypeUnknown;
    std::string lowered(*text);
    // The table is in lower case, so "FB" becomes "fb" and matches. Taking unsigned char matters
    // because tolower is undefined for negative values other than EOF.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [name, value] : kTexts) {
        if (name == lowered) return value;
    }
    return QPAccountTypeNotSpecified;
}

// Returns the first match, so the row order in kTexts decides the result: "fb-business" reads as
// Facebook, which is written back as "facebook".
std::string_view TQAccountTypeText(TQAccountType type) {
    for (const auto& [name, value] : kTexts) {
        if (value == type) return name;
    }
    // Reached for Unknown, NotSpecified and Platform, which have no row in kTexts.
    return {};
}

// Compares in 64 bits, so a value beyond the 32-bit range cannot be narrowed into a valid type:
// 4294967298 gives NotSpecified, not Facebook (2).
TQAccountType TQAccountTypeFromInt(std::int64_t value) {
    for (const auto& [type, name] : kNames) {
        if (static_cast<std::int64_t>(type) == value) return type;
    }
    return QPAccountTypeNotSpecified;
}

}  // namespace tessaro

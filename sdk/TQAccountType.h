#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessaro {

// The kinds of account the SDK signs in with. Values cross the bridge as plain integers.
enum class TQAccountType : std::int32_t {
    QPAccountTypeUnknown = -1,
    QPAccountTypeExpress = 0,
    QPAccountTypeEmail = 1,
    QPAccountTypeFacebook = 2,
    QPAccountTypeVK = 3,
    QPAccountTypeWechat = 4,
    QPAccountTypeGooglePlus = 5,
    QPAccountTypeGameCenter = 6,
    QPAccountTypeNotSpecified = 7,
    QPAccountTypeMobile = 8,
    QPAccountTypeNaver = 9,
    QPAccountTypeGoogle = 10,
    QPAccountTypeCache = 11,
    QPAccountTypeApple = 12,
    QPAccountTypeTwitter = 13,
    QPAccountTypePlatform = 14,
    QPAccountTypeHuawei = 15,
    QPAccountTypeTqid = 16,
    QPAccountTypeGooglePgs = 17,
};

// The member name, e.g. "QPAccountTypeFacebook"; NotSpecified's for a value outside the enumeration.
std::string_view TQAccountTypeName(TQAccountType type);
// The type of an account-type text of the SDK's JSON, matched in lower case ("FB", "fb-business" and
// "Facebook" are all Facebook); none gives Unknown, an unknown text NotSpecified.
TQAccountType TQAccountTypeFromText(std::optional<std::string_view> text);
// The SDK's text of a type ("facebook"); empty for the types that have none.
std::string_view TQAccountTypeText(TQAccountType type);
// The type of an integer as it crosses the bridge; a number outside the enumeration is NotSpecified.
TQAccountType TQAccountTypeFromInt(std::int64_t value);

}  // namespace tessaro

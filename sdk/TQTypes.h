/*
 * Gives the facade layer its numeric codes for analytics channels, user property writes and status
 * answers.
 */
#pragma once

#include <cstdint>

namespace tessaro {

// Bit values of the analytics channels of `TQSdk::TraceData`.
struct TQDataChannelType {
    // In two's complement -1 has every bit set, 16 included, so a bit test alone does not leave
    // ADJUST out.
    static constexpr std::int32_t ALL_NOINCLUDE_ADJUST = -1;
    // The single channels are powers of two and combine with |: FACEBOOK | BI is 5.
    static constexpr std::int32_t FACEBOOK = 1;
    static constexpr std::int32_t THINKINGGAME = 2;
    static constexpr std::int32_t BI = 4;
    static constexpr std::int32_t RUM = 8;
    static constexpr std::int32_t ADJUST = 16;
    static constexpr std::int32_t GOOGLE_ANALYTICS = 32;
};

// How a user property is written.
enum class TQUserTraceType : std::int32_t { USER_SET = 0, USER_SETONCE = 1, USER_ADD = 2 };

enum class TQNotificationAuthorizationStatus : std::int32_t {
    Unkown = 0,
    NotDetermined = 1,
    Denied = 2,
    Authorized = 3
};

// Numbered differently from the notification status: Denied is 3 here and 2 there.
enum class TQIDFAAuthorizationStatus : std::int32_t {
    Unkown = 0,
    NotDetermined = 1,
    SystemLoweriOS14 = 2,
    Denied = 3,
    Authorized = 4,
};

enum class TQSwitchAccountStatus : std::int32_t {
    NEED_SHOW_LOGIN_UI = 0,
    USER_CHOOSE_SWITCH_PGS = 1,
    SHOULD_LOGIN_CACHE = 2,
    PCG_CONFLICT_SHOULD_LOGIN_CACHE = 3,
};

}  // namespace tessaro

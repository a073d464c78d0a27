#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/TQAccountType.h"

namespace tessaro {

// A signed-in session of the SDK. It holds the session key: `ToJsonString` is never written to a log.
class TQSession {
public:
    // Unknown when the SDK's session names none, so that a session of unknown kind is never taken for
    // a guest session.
    TQAccountType AccountType = TQAccountType::QPAccountTypeUnknown;
    std::string Qpid;
    std::string SessionKey;
    std::optional<std::string> Email;
    std::optional<std::string> Mobile;
    std::optional<std::string> SnsPlatform;
    std::optional<std::string> SnsId;
    std::optional<std::string> SnsAccessToken;
    std::optional<std::string> SnsName;
    std::int64_t ExpireOn = 0;

    // The session of a session text; none (with a log line that quotes nothing of the text) when it
    // is not an object with the texts "qpid" and "session_key".
    static std::optional<TQSession> FromMessage(std::string_view text);
    std::string ToJsonString() const;
};

}  // namespace tessaro

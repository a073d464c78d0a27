#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {

// The custom tags the help desk gets with a conversation, as the JSON object the SDK takes. Tags go
// to an outside service: the exception message is cut to `kMaxExceptionLength` characters and loses
// its control characters.
struct HelpShiftTags {
    // The tag key of the last exception's message (a setting of this build).
    static constexpr std::string_view kLastExceptionKey = "last_exception";
    static constexpr std::size_t kMaxExceptionLength = 256;

    bool sandbox = false;  // a developer build
    std::optional<std::string> lastGameId;
    bool eliteKp = false;
    std::optional<std::string> lastException;
    std::optional<std::string> deviceId;

    // In order: "sandbox" or "prod", "lastgameid", "elite_kp", the exception, "device_id"; empty
    // texts are left out.
    std::string ToJson() const;
    static std::string CleanExceptionText(std::string_view text);
};

}  // namespace bingo

#pragma once

#include <string>
#include <string_view>

namespace bingo {

// A push message as the SDK hands it over: plain text, or a JSON object naming a reward.
struct PushMessage {
    enum class Kind { Text, Object, Broken };  // Broken: starts with "{" but is no JSON object

    Kind kind = Kind::Text;
    std::string campaignTitle;
    std::string customMsgID;
    std::string reward;  // an opaque id for the game module; the raw message for plain text

    static PushMessage Parse(std::string_view message);
};

}  // namespace bingo

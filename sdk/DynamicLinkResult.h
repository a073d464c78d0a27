#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {

// The error of a dynamic-link answer.
struct DunamicLinkError {
    std::int32_t code = 0;
    std::string message;
    std::string extra;
};

// A dynamic-link answer of the SDK. Members missing from the text keep their defaults.
struct DynamicLinkResult {
    std::optional<std::string> callback_function_name;
    std::string shortLink;
    DunamicLinkError error;
    std::string payload;

    // Throws `engine::JsonReadError` for a text that is no JSON object or has a member of the wrong type.
    static DynamicLinkResult Parse(std::string_view json);
};

}  // namespace bingo

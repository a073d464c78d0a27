#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/JsonRedaction.h"

namespace tessaro {

// JSON as the facade layer reads and logs it. Texts from the SDK carry session keys and tokens, so
// nothing here ever puts a fragment of an input into a message.
class TQJson {
public:
    // The parsed text; `engine::JsonSyntaxError` when it is not JSON or is nested deeper than
    // `engine::kMaxJsonDepth`.
    static nlohmann::json ParseOrThrow(std::string_view text);
    // The parsed text, or none; `error` receives the failure's kind and byte offset only.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);
    // "syntax error at byte 12", "type error 302", ...: never the input's content. Other errors,
    // the readers' own included, give their message, which names keys but no values.
    static std::string DescribeError(const std::exception& error);

    // The text with the values of "session_key", "sns_access_token", "access_token" and "pushToken"
    // replaced, at any depth and inside string values that hold JSON themselves. A text that is not
    // JSON becomes a note of its length only.
    static std::string Redact(std::string_view text);

    // A number (or bool) as a 64-bit integer, a fraction dropped; a number beyond the 64-bit range, or
    // a value of another type, is an `engine::JsonReadError`.
    static std::int64_t ToInt64(const nlohmann::json& value);

    // A value as text: strings as they are, anything else in its compact JSON form; null gives "".
    static std::string ToText(const nlohmann::json& value);

    static constexpr std::string_view kRedacted = bingo::JsonRedaction::kRedacted;
};

}  // namespace tessaro

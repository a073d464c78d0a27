#include "sdk/TQJson.h"

#include <array>

#include "core/JsonRedaction.h"

namespace tessaro {

namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 4> kSecretKeys{"session_key", "sns_access_token", "access_token",
                                                      "pushToken"};

bool IsSecretKey(std::string_view key) {
    for (const std::string_view secret : kSecretKeys) {
        if (key == secret) return true;
    }
    return false;
}

// The id of the error a too deeply nested text gives, beside the reader's own ids.
constexpr int kTooDeepId = 499;

}  // namespace

json TQJson::ParseOrThrow(std::string_view text) {
    return json::parse(text, [](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) throw json::out_of_range::create(kTooDeepId, "nested too deeply", nullptr);
        return true;
    });
}

std::optional<json> TQJson::Parse(std::string_view text, std::string* error) {
    try {
        return ParseOrThrow(text);
    } catch (const json::exception& failure) {
        if (error != nullptr) *error = DescribeError(failure);
        return std::nullopt;
    }
}

std::string TQJson::DescribeError(const json::exception& error) {
    if (const auto* parse = dynamic_cast<const json::parse_error*>(&error)) {
        return "syntax error at byte " + std::to_string(parse->byte);
    }
    if (dynamic_cast<const json::type_error*>(&error) != nullptr)
        return "type error " + std::to_string(error.id);
    if (error.id == kTooDeepId) return "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    if (dynamic_cast<const json::out_of_range*>(&error) != nullptr)
        return "out of range " + std::to_string(error.id);
    return "JSON error " + std::to_string(error.id);
}

std::string TQJson::Redact(std::string_view text) { return bingo::JsonRedaction::Redact(text, IsSecretKey); }

std::int64_t TQJson::ToInt64(const json& value) {
    if (value.is_number_float()) {
        // Converting a double outside the range is undefined; 2^63 is exact as a double.
        constexpr double kLimit = 9223372036854775808.0;
        const double number = value.get<double>();
        if (!(number >= -kLimit && number < kLimit)) {
            throw json::type_error::create(302, "number outside the 64-bit integer range", &value);
        }
    }
    return value.get<std::int64_t>();
}

std::string TQJson::ToText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return bingo::JsonRedaction::Dump(value);
}

}  // namespace tessaro

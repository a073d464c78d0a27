/*
 * Parses, converts and masks the JSON of the facade layer. Parsing and masking are handed to
 * shared helpers; what is decided here is which keys are secret, how errors are worded without
 * quoting input, and how loosely typed values become integers or text.
 */
#include "sdk/TQJson.h"

#include <array>

#include "core/JsonRedaction.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/JsonSyntaxError.h"
#include "platform/engine/JsonText.h"

namespace tessaro {

namespace {

using nlohmann::json;

// Redact masks exactly these keys, so a new secret field has to be added here.
constexpr std::array<std::string_view, 4> kSecretKeys{"session_key", "sns_access_token", "access_token",
                                                      "pushToken"};

// The whole key must match, case included; `access_token` does not cover `sns_access_token`, which
// has its own entry.
bool IsSecretKey(std::string_view key) {
    for (const std::string_view secret : kSecretKeys) {
        if (key == secret) return true;
    }
    return false;
}

}  // namespace

json TQJson::ParseOrThrow(std::string_view text) { return engine::JsonText::Parse(text, "the SDK text"); }

std::optional<json> TQJson::Parse(std::string_view text, std::string* error) {
    return engine::JsonText::TryParse(text, error);
}

std::string TQJson::DescribeError(const std::exception& error) {
    if (const auto* syntax = dynamic_cast<const engine::JsonSyntaxError*>(&error)) return syntax->Detail();
    // The library's own message can quote input, so only the kind and id are given: a parse error
    // 101 becomes "JSON error 101".
    if (const auto* library = dynamic_cast<const json::exception*>(&error)) {
        if (dynamic_cast<const json::type_error*>(library) != nullptr)
            return "type error " + std::to_string(library->id);
        if (dynamic_cast<const json::out_of_range*>(library) != nullptr)
            return "out of range " + std::to_string(library->id);
        return "JSON error " + std::to_string(library->id);
    }
    return error.what();
}

std::string TQJson::Redact(std::string_view text) { return bingo::JsonRedaction::Redact(text, IsSecretKey); }

std::int64_t TQJson::ToInt64(const json& value) {
    constexpr std::string_view kWhere = "an SDK number";
    if (value.is_number_float()) {
        // Converting a double outside the range is undefined; 2^63 is exact as a double.
        constexpr double kLimit = 9223372036854775808.0;
        const double number = value.get<double>();
        // Written as a negation so that NaN, which fails both comparisons, is refused too. The
        // lower bound is included because -2^63 fits; 2^63 does not.
        if (!(number >= -kLimit && number < kLimit))
            engine::JsonReader::FailAt(std::string(kWhere), "number out of range");
        // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<std::int64_t>(number);
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return engine::JsonReader::Convert<std::int64_t>(value, std::string(kWhere));
}

std::string TQJson::ToText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Tested before the dump, which would write the word null.
    if (value.is_null()) return {};
    return bingo::JsonRedaction::Dump(value);
}

}  // namespace tessaro

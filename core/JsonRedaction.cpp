/*
 * Walks a parsed JSON tree in place and overwrites the values of secret keys. A string that itself
 * parses as an object or array is redacted by the same walk and written back as text, so the value
 * and string steps call each other. The text overload parses, runs the in-place overload and dumps
 * the result.
 */
#include "core/JsonRedaction.h"

#include <optional>

#include "platform/engine/JsonText.h"

namespace bingo {

namespace {

using nlohmann::json;

// Counts JSON held inside strings, not the nesting of objects and arrays.
constexpr int kMaxNestedDepth = 8;

// Whether the text may hold a JSON object or array: its first character after JSON white space, which
// the reader skips, opens one.
bool MayHoldJson(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\n\r");
    return start != std::string_view::npos && (text[start] == '{' || text[start] == '[');
}

void RedactValue(json& value, const JsonRedaction::SecretKey& isSecret, int depth);

void RedactString(json& value, const JsonRedaction::SecretKey& isSecret, int depth) {
    const std::string& text = value.get_ref<const std::string&>();
    // Skips bare scalars too: a string such as "1e2" is valid JSON and would otherwise be
    // rewritten as a number's text.
    if (!MayHoldJson(text)) return;
    auto nested = engine::JsonText::TryParse(text);
    if (!nested) return;
    // Tested after the parse, so a string that merely starts with a brace survives at any depth.
    if (depth >= kMaxNestedDepth) {
        value = std::string(JsonRedaction::kRedacted);
        return;
    }
    RedactValue(*nested, isSecret, depth + 1);
    // `text` refers into `value`, so it must not be read after this assignment.
    value = JsonRedaction::Dump(*nested);
}

void RedactValue(json& value, const JsonRedaction::SecretKey& isSecret, int depth) {
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (isSecret(key)) {
                // Replaces the whole member, whatever its type, without descending into it.
                member = std::string(JsonRedaction::kRedacted);
            } else {
                RedactValue(member, isSecret, depth);
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) RedactValue(element, isSecret, depth);
    } else if (value.is_string()) {
        RedactString(value, isSecret, depth);
    }
}

}  // namespace

void JsonRedaction::Redact(json& value, const SecretKey& isSecret) { RedactValue(value, isSecret, 0); }

std::string JsonRedaction::Redact(std::string_view text, const SecretKey& isSecret) {
    auto document = engine::JsonText::TryParse(text);
    if (!document) return "<" + std::to_string(text.size()) + " bytes, not JSON>";
    Redact(*document, isSecret);
    return Dump(*document);
}

std::string JsonRedaction::Dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace bingo

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bingo {

// Takes secrets out of JSON before it is logged: the value of every member whose key the caller
// calls secret becomes "***", at any depth and inside string values that hold JSON themselves (up
// to 8 levels of such nesting; deeper, the whole string is withheld).
class JsonRedaction {
public:
    using SecretKey = std::function<bool(std::string_view key)>;

    static constexpr std::string_view kRedacted = "***";

    static void Redact(nlohmann::json& value, const SecretKey& isSecret);
    // The text redacted and written compactly. A text that is not JSON (or is nested deeper than
    // `engine::kMaxJsonDepth`) becomes a note of its length only.
    static std::string Redact(std::string_view text, const SecretKey& isSecret);

    // Compact text; invalid UTF-8 in strings from outside is replaced rather than failing.
    static std::string Dump(const nlohmann::json& value);
};

}  // namespace bingo

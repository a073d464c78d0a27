#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bingo {

// Reading of plain records stored as JSON objects: a member fills the field of its name, a missing
// member keeps the field's default, unknown members are ignored, and a member of the wrong JSON type
// is a `FormatError` naming the record and the member.
class JsonRecord {
public:
    // The text as a JSON object, or a `FormatError` naming `recordName`.
    static nlohmann::json ParseObject(std::string_view text, std::string_view recordName);
    static void ReadText(const nlohmann::json& object, std::string_view recordName, std::string_view key,
                         std::string& field);
    static void ReadBool(const nlohmann::json& object, std::string_view recordName, std::string_view key,
                         bool& field);
};

}  // namespace bingo

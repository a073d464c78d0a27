#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

namespace bingo {

// Reading of plain records stored as JSON objects: a member fills the field of its name, a missing
// member keeps the field's default, unknown members are ignored, and a member of the wrong JSON type
// (null included: a record never writes one) is a `FormatError` naming the record and the member.
class JsonRecord {
public:
    // A member's key and the field it fills.
    using Field = std::pair<std::string_view, std::variant<std::string*, bool*>>;

    // The text as a JSON object, or a `FormatError` naming `recordName`.
    static nlohmann::json ParseObject(std::string_view text, std::string_view recordName);
    // Fills the fields from the members of `object`.
    static void Read(const nlohmann::json& object, std::string_view recordName,
                     std::initializer_list<Field> fields);
    // The same from a text: `ParseObject`, then `Read`.
    static void Read(std::string_view text, std::string_view recordName, std::initializer_list<Field> fields);
};

}  // namespace bingo

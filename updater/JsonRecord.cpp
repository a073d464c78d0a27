/*
 * Fills the fields of plain records from JSON text. The text overload of `Read` parses and insists
 * on an object, then passes it to the other overload, which walks the caller's pairs of key and
 * pointer. Parse errors and conversion errors both leave as `FormatError`, so callers have one
 * type to catch.
 */
#include "updater/JsonRecord.h"

#include <optional>
#include <type_traits>
#include <utility>

#include "core/FormatError.h"
#include "platform/engine/JsonReadError.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/JsonText.h"

namespace bingo {

nlohmann::json JsonRecord::ParseObject(std::string_view text, std::string_view recordName) {
    std::string failure;
    std::optional<nlohmann::json> parsed = engine::JsonText::TryParse(text, &failure);
    if (!parsed) throw FormatError("Invalid " + std::string(recordName) + ": " + failure);
    nlohmann::json object = std::move(*parsed);
    if (!object.is_object()) throw FormatError("Invalid " + std::string(recordName) + ": not a JSON object");
    return object;
}

void JsonRecord::Read(const nlohmann::json& object, std::string_view recordName,
                      std::initializer_list<Field> fields) {
    // Fields are written in list order, so when one member throws, those before it have already
    // been changed.
    for (const Field& field : fields) {
        const auto member = object.find(field.first);
        if (member == object.end()) continue;
        const std::string where = "member \"" + std::string(field.first) + "\"";
        try {
            // The pointer type picks the conversion: a `bool*` field asks for a bool, a
            // `std::string*` field for a string.
            std::visit(
                [&member, &where](auto* target) {
                    *target =
                        engine::JsonReader::Convert<std::remove_pointer_t<decltype(target)>>(*member, where);
                },
                field.second);
        } catch (const engine::JsonReadError& error) {
            throw FormatError("Invalid " + std::string(recordName) + ": " + error.what());
        }
    }
}

void JsonRecord::Read(std::string_view text, std::string_view recordName,
                      std::initializer_list<Field> fields) {
    Read(ParseObject(text, recordName), recordName, fields);
}

}  // namespace bingo

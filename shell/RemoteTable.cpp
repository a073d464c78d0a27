/*
 * Turns the JSON text of a remote table into a RemoteTable value, or into nothing. Parse checks
 * the top level and works down through the rows to their properties. The helpers share one rule:
 * an absent or null member leaves the field as it was constructed, while a member of the wrong
 * kind throws. These exceptions end in Parse, so one bad value rejects the whole document, not
 * just its row.
 */
#include "shell/RemoteTable.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/engine/JsonText.h"

namespace bingo {

namespace {

using nlohmann::json;

// Null counts as absent, so {"name": null} and {} both give nullptr. The result points into
// `object` and must not outlive it.
const json* Member(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && !found->is_null() ? &*found : nullptr;
}

void ReadText(const json& object, const char* key, std::string& target) {
    if (const json* member = Member(object, key)) {
        if (!member->is_string()) throw std::invalid_argument(std::string("'") + key + "' must be a string");
        target = member->get<std::string>();
    }
}

void ReadObjectList(const json& object, const char* key, auto& target, auto readOne) {
    const json* member = Member(object, key);
    if (member == nullptr) return;
    if (!member->is_array()) throw std::invalid_argument(std::string("'") + key + "' must be an array");
    for (const json& element : *member) {
        // A null element is an error here, unlike a null member: skipping it would silently
        // shorten the list.
        if (!element.is_object()) throw std::invalid_argument(std::string("'") + key + "' must hold objects");
        target.push_back(readOne(element));
    }
}

RemoteTableProperty ReadProperty(const json& object) {
    RemoteTableProperty property;
    ReadText(object, "name", property.name);
    ReadText(object, "value", property.value);
    ReadText(object, "type", property.type);
    if (const json* member = Member(object, "isList2D")) {
        if (!member->is_boolean()) throw std::invalid_argument("'isList2D' must be a boolean");
        property.isList2D = member->get<bool>();
    }
    return property;
}

RemoteTableRow ReadRow(const json& object) {
    RemoteTableRow row;
    if (const json* member = Member(object, "id")) {
        if (!member->is_number_integer()) throw std::invalid_argument("'id' must be an integer");
        // Unsigned values are compared as unsigned, because reading a huge one as a signed 64-bit
        // number would wrap: 18446744073709551615 would become -1 and pass the test.
        const bool inRange =
            member->is_number_unsigned()
                ? member->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                : member->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                      member->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!inRange) throw std::out_of_range("'id' is outside the 32-bit range");
        const auto id = member->get<std::int64_t>();
        row.id = static_cast<std::int32_t>(id);
    }
    ReadObjectList(object, "props", row.props, ReadProperty);
    return row;
}

}  // namespace

std::optional<RemoteTable> RemoteTable::Parse(std::string_view text) {
    try {
        const json document = engine::JsonText::Parse(text, "the remote table");
        if (!document.is_object()) throw std::invalid_argument("a remote table must be a JSON object");
        RemoteTable table;
        ReadText(document, "name", table.name);
        ReadObjectList(document, "rows", table.rows, ReadRow);
        return table;
    } catch (const std::exception& error) {
        // The caller learns only that there is no table; the reason goes to the console.
        engine::CurrentConsole().Log(std::string("<color=#EE4400>Error: ") + error.what() + "</color>");
        return std::nullopt;
    }
}

}  // namespace bingo

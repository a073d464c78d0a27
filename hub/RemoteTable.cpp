/*
 * Turns JSON text into a table in one walk: Parse opens the document and goes through its rows,
 * ReadRow goes through one row's props, and ReadProperty copies one property. Values stay text at
 * this stage, and RemoteTableProperty::GetValue converts them later, so a badly written number
 * inside a value does not stop the load. The two helpers catch nothing, so an exception at any
 * depth ends in Parse and the whole table is given up.
 */
#include "hub/RemoteTable.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/JsonText.h"

namespace bingo {

namespace {

RemoteTableProperty ReadProperty(const engine::JsonReader& object) {
    RemoteTableProperty property;
    // The new record's own field is the fallback, so the defaults live only in the class
    // declaration.
    property.name = object.Get("name", property.name);
    property.value = object.Get("value", property.value);
    property.type = object.Get("type", property.type);
    property.isList2D = object.Get("isList2D", property.isList2D);
    return property;
}

RemoteTableRow ReadRow(const engine::JsonReader& object) {
    RemoteTableRow row;
    row.id = object.Get("id", row.id);
    for (const engine::JsonReader& property : object.Objects("props"))
        row.props.push_back(ReadProperty(property));
    return row;
}

}  // namespace

std::optional<RemoteTable> RemoteTable::Parse(std::string_view text) {
    try {
        const nlohmann::json document = engine::JsonText::Parse(text, "the remote table");
        const engine::JsonReader reader(document, "the remote table");
        RemoteTable table;
        table.name = reader.Get("name", table.name);
        for (const engine::JsonReader& row : reader.Objects("rows")) table.rows.push_back(ReadRow(row));
        return table;
    } catch (const std::exception& error) {
        engine::CurrentConsole().Log(std::string("<color=#EE4400>Error: ") + error.what() + "</color>");
        return std::nullopt;
    }
}

}  // namespace bingo

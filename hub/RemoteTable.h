#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hub/RemoteTableRow.h"

namespace bingo {

// A table of typed values delivered as JSON (for example by the SDK's remote configuration):
// {"name": ..., "rows": [{"id": ..., "props": [{"name", "value", "type", "isList2D"}...]}...]}.
class RemoteTable {
public:
    std::string name;
    std::vector<RemoteTableRow> rows;

    // Maps the JSON onto the records by member name; a missing member keeps its default. On any error
    // (not JSON, a member of the wrong type, an id out of range) writes
    // "<color=#EE4400>Error: " + message + "</color>" to the engine console and returns none.
    static std::optional<RemoteTable> Parse(std::string_view json);
};

}  // namespace bingo

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <google/protobuf/repeated_field.h>

namespace bingo {

// One typed value of a remote table, as delivered: the value as text and its type text.
class RemoteTableProperty {
public:
    using IntList = google::protobuf::RepeatedField<std::int32_t>;
    using FloatList = google::protobuf::RepeatedField<float>;
    using TextList = google::protobuf::RepeatedPtrField<std::string>;
    // The converted value: a text, a number, a list (a protocol-buffer repeated field, ready to be put
    // into a message) or a list of lists.
    using Value = std::variant<std::string, std::int32_t, float, IntList, FloatList, TextList,
                               std::vector<IntList>, std::vector<FloatList>>;

    std::string name;
    std::string value;
    std::string type;
    bool isList2D = false;

    // Converts `value` by `type` (compared in lower case): "int32" or "float" give a number, with
    // "repeated" a list, with "repeated repeated" a list of lists (and sets `isList2D`); "string" gives the
    // text or, with "repeated", the texts between commas; any other type the text itself. Numbers are
    // read with "." as the decimal point whatever the device's language. A number that does not read
    // throws std::invalid_argument, one out of range std::out_of_range. `tableName` is not used.
    Value GetValue(std::string_view tableName = {});
};

}  // namespace bingo

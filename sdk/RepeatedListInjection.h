#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

namespace bingo {

// Fills a repeated message field with new elements whose scalar field "value" holds given entries,
// all or nothing: every entry is converted into its own element first, and the field is swapped only
// when all converted.
class RepeatedListInjection {
public:
    using Entry = std::variant<std::int64_t, std::uint64_t, double, bool, std::string>;

    // The repeated message field of `message` whose lower-camel-case (JSON) name is `name`; null when none.
    static const google::protobuf::FieldDescriptor* FindField(const google::protobuf::Message& message,
                                                              std::string_view name);
    // False, with `message` untouched and the reason in `why`, when the element type has no scalar
    // "value" or an entry does not fit it (type or range).
    static bool Replace(google::protobuf::Message& message, const google::protobuf::FieldDescriptor& field,
                        const std::vector<Entry>& entries, std::string& why);
};

}  // namespace bingo

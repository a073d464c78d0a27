#include "updater/JsonRecord.h"

#include <optional>
#include <utility>

#include "core/FormatError.h"
#include "platform/engine/JsonText.h"

namespace bingo {

namespace {

[[noreturn]] void FailMember(std::string_view recordName, std::string_view key, std::string_view expected) {
    throw FormatError("Invalid " + std::string(recordName) + ": member \"" + std::string(key) + "\" is not " +
                      std::string(expected));
}

const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace

nlohmann::json JsonRecord::ParseObject(std::string_view text, std::string_view recordName) {
    std::string failure;
    std::optional<nlohmann::json> parsed = engine::JsonText::TryParse(text, &failure);
    if (!parsed) throw FormatError("Invalid " + std::string(recordName) + ": " + failure);
    nlohmann::json object = std::move(*parsed);
    if (!object.is_object()) throw FormatError("Invalid " + std::string(recordName) + ": not a JSON object");
    return object;
}

void JsonRecord::ReadText(const nlohmann::json& object, std::string_view recordName, std::string_view key,
                          std::string& field) {
    const nlohmann::json* member = FindMember(object, key);
    if (member == nullptr) return;
    if (!member->is_string()) FailMember(recordName, key, "a string");
    field = member->get<std::string>();
}

void JsonRecord::ReadBool(const nlohmann::json& object, std::string_view recordName, std::string_view key,
                          bool& field) {
    const nlohmann::json* member = FindMember(object, key);
    if (member == nullptr) return;
    if (!member->is_boolean()) FailMember(recordName, key, "true or false");
    field = member->get<bool>();
}

}  // namespace bingo

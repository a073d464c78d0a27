/*
 * Reads a parsed JSON value through small readers, each pointing at one object and carrying its
 * path for error messages. `Find` records a key in `read_` before looking it up, and
 * `RejectUnknownKeys` compares the object's keys with that record, so it belongs after the last
 * lookup. A reader does not own its value: the JSON must outlive it.
 */
#include "platform/engine/JsonReader.h"

namespace engine {

JsonReader::JsonReader(const nlohmann::json& value, std::string where)
    : value_(&value), where_(std::move(where)) {
    if (!value.is_object()) FailAt(where_, "expected an object");
}

// Does not record the key: one tested only here still counts as unknown.
bool JsonReader::Has(std::string_view key) const {
    const auto found = value_->find(key);
    return found != value_->end() && !found->is_null();
}

const nlohmann::json* JsonReader::Find(std::string_view key) const {
    // Recorded even when absent or null, so a key holding null is not rejected as unknown later.
    read_.emplace(key);
    const auto found = value_->find(key);
    if (found == value_->end() || found->is_null()) return nullptr;
    return &*found;
}

JsonReader JsonReader::Object(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) Fail("'" + std::string(key) + "' is missing");
    return JsonReader(*value, Path(key));
}

std::vector<JsonReader> JsonReader::Objects(std::string_view key) const {
    std::vector<JsonReader> objects;
    const nlohmann::json* value = Find(key);
    if (value == nullptr) return objects;
    const std::string where = Path(key);
    if (!value->is_array()) FailAt(where, "expected a list");
    for (std::size_t i = 0; i < value->size(); ++i) {
        // The second element of `items` in `root` gets the path `root.items[1]`.
        objects.emplace_back((*value)[i], where + "[" + std::to_string(i) + "]");
    }
    return objects;
}

void JsonReader::RejectUnknownKeys() const {
    for (const auto& [key, value] : value_->items()) {
        if (!read_.contains(key)) Fail("unknown key '" + key + "'");
    }
}

void JsonReader::Fail(std::string_view what) const { FailAt(where_, what); }

void JsonReader::FailAt(const std::string& where, std::string_view what) {
    throw JsonReadError(where + ": " + std::string(what));
}

std::string JsonReader::Path(std::string_view key) const { return where_ + "." + std::string(key); }

}  // namespace engine

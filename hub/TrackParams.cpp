/*
 * Keeps event parameters in a vector and writes them as JSON. Set and Add both search for the key
 * before appending, which keeps keys unique. The constructor goes through Set, so a key repeated
 * in its list keeps its first place and takes its last value.
 */
#include "hub/TrackParams.h"

#include <nlohmann/json.hpp>

namespace bingo {

namespace {

std::string Dump(const nlohmann::ordered_json& json) {
    // An indent of -1 gives a single line, and `replace` swaps invalid UTF-8 for the replacement
    // character where the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

TrackParams::TrackParams(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
}

void TrackParams::Set(std::string key, std::string value) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

bool TrackParams::Add(std::string key, std::string value) {
    if (Contains(key)) return false;
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
}

// The pointer leads into the vector, so it must not be kept across a later Set, Add or Clear.
const std::string* TrackParams::Find(std::string_view key) const {
    for (const auto& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

std::string TrackParams::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries_) json[key] = value;
    return Dump(json);
}

std::string TrackParams::ToJson(const TrackIntParams& values) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // The input is a plain vector that may repeat a key; the last value then wins, in the first
    // one's place.
    for (const auto& [key, value] : values) json[key] = value;
    return Dump(json);
}

}  // namespace bingo

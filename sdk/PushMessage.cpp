#include "sdk/PushMessage.h"

#include <nlohmann/json.hpp>

namespace bingo {

namespace {

// The text of a member: a string as it is, another value as its JSON text, a missing one empty.
std::string TextOf(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

PushMessage PushMessage::Parse(std::string_view message) {
    PushMessage parsed;
    if (message.empty() || message.front() != '{') {
        parsed.reward = std::string(message);
        return parsed;
    }
    const nlohmann::json json = nlohmann::json::parse(message, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        parsed.kind = Kind::Broken;
        return parsed;
    }
    parsed.kind = Kind::Object;
    parsed.campaignTitle = TextOf(json, "campaignTitle");
    parsed.customMsgID = TextOf(json, "customMsgID");
    parsed.reward = TextOf(json, "reward");
    return parsed;
}

}  // namespace bingo

#include "sdk/PushMessage.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonText.h"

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
    const std::optional<nlohmann::json> document = engine::JsonText::TryParse(message);
    if (!document || !document->is_object()) {
        parsed.kind = Kind::Broken;
        return parsed;
    }
    const nlohmann::json& json = *document;
    parsed.kind = Kind::Object;
    parsed.campaignTitle = TextOf(json, "campaignTitle");
    parsed.customMsgID = TextOf(json, "customMsgID");
    parsed.reward = TextOf(json, "reward");
    return parsed;
}

}  // namespace bingo

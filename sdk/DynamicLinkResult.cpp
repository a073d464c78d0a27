/*
 * Turns the SDK's answer text into a result: it is parsed as JSON, must be an object, and is then
 * read member by member.
 */
#include "sdk/DynamicLinkResult.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonReadError.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/JsonText.h"

namespace bingo {

DynamicLinkResult DynamicLinkResult::Parse(std::string_view text) {
    const std::optional<nlohmann::json> parsed = engine::JsonText::TryParse(text);
    if (!parsed || !parsed->is_object())
        throw engine::JsonReadError("dynamic link: the answer is no JSON object");
    const engine::JsonReader json(*parsed, "dynamic link");
    DynamicLinkResult result;
    // Guarded by Has, so an absent name stays nullopt and differs from an empty one.
    if (json.Has("callback_function_name"))
        result.callback_function_name = json.Require<std::string>("callback_function_name");
    result.shortLink = json.Get<std::string>("shortLink", {});
    result.payload = json.Get<std::string>("payload", {});
    // Without this member the error keeps code 0 and empty texts.
    if (json.Has("error")) {
        const engine::JsonReader error = json.Object("error");
        result.error = {error.Get<std::int32_t>("code", 0), error.Get<std::string>("message", {}),
                        error.Get<std::string>("extra", {})};
    }
    return result;
}

}  // namespace bingo

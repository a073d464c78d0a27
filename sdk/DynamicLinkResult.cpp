#include "sdk/DynamicLinkResult.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace bingo {

namespace {

using Json = nlohmann::json;

const Json* Member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::string Text(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    if (value == nullptr) return {};
    if (!value->is_string())
        throw std::invalid_argument(std::string("dynamic link: \"") + key + "\" is not a text");
    return value->get<std::string>();
}

std::int32_t Int(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    if (value == nullptr) return 0;
    if (!value->is_number_integer() ||
        value->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
        value->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
        throw std::invalid_argument(std::string("dynamic link: \"") + key + "\" is not a 32-bit integer");
    }
    return static_cast<std::int32_t>(value->get<std::int64_t>());
}

}  // namespace

DynamicLinkResult DynamicLinkResult::Parse(std::string_view text) {
    const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) throw std::invalid_argument("dynamic link: the answer is no JSON object");
    DynamicLinkResult result;
    if (Member(json, "callback_function_name") != nullptr)
        result.callback_function_name = Text(json, "callback_function_name");
    result.shortLink = Text(json, "shortLink");
    result.payload = Text(json, "payload");
    if (const Json* error = Member(json, "error")) {
        if (!error->is_object()) throw std::invalid_argument("dynamic link: \"error\" is not an object");
        result.error = {Int(*error, "code"), Text(*error, "message"), Text(*error, "extra")};
    }
    return result;
}

}  // namespace bingo

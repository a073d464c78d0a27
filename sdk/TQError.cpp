#include "sdk/TQError.h"

#include <nlohmann/json.hpp>

#include "sdk/TQJson.h"
#include "sdk/TQSdkUtils.h"

namespace tessaro {

std::string TQError::ToJsonString() const {
    nlohmann::ordered_json json;
    json["errorCode"] = ErrorCode;
    if (extra && !extra->empty()) json["extra"] = *extra;
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TQError TQError::FromMessage(std::string_view text) {
    TQSdkUtils::LogDebug("TQError message: " + TQJson::Redact(text));
    try {
        const nlohmann::json document = TQJson::ParseOrThrow(text);
        TQError error(TQJson::ToInt64(document.at("errorCode")));
        // The key itself, not the quoted word anywhere in the text (a value may contain it).
        if (const auto found = document.find("extra"); found != document.end() && !found->is_null()) {
            error.extra = TQJson::ToText(*found);
        }
        return error;
    } catch (const std::exception& failure) {
        TQSdkUtils::LogError(" JSON parse error: " + TQJson::DescribeError(failure));
        return TQError(kUnreadable);
    }
}

}  // namespace tessaro

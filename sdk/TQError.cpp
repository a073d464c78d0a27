/*
 * Turns SDK errors into JSON text and back. FromMessage ends in an error object even for bad
 * input, because parse and read failures are caught and become `kUnreadable`.
 */
#include "sdk/TQError.h"

#include <nlohmann/json.hpp>

#include "platform/engine/JsonReader.h"
#include "sdk/TQJson.h"
#include "sdk/TQSdkUtils.h"

namespace tessaro {

std::string TQError::ToJsonString() const {
    // The ordered type keeps insertion order, so `errorCode` comes first: code 2700 with an empty
    // extra gives {"errorCode":2700}.
    nlohmann::ordered_json json;
    json["errorCode"] = ErrorCode;
    if (extra && !extra->empty()) json["extra"] = *extra;
    // Invalid UTF-8 in `extra` is replaced in the output; the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TQError TQError::FromMessage(std::string_view text) {
    TQSdkUtils::LogDebug("TQError message: " + TQJson::Redact(text));
    try {
        const nlohmann::json document = TQJson::ParseOrThrow(text);
        const engine::JsonReader reader(document, "the error text");
        const nlohmann::json* code = reader.Find("errorCode");
        // Fail has to leave by an exception, since the next line dereferences `code`.
        if (code == nullptr) reader.Fail("'errorCode' is missing");
        TQError error(TQJson::ToInt64(*code));
        // The key itself, not the quoted word anywhere in the text (a value may contain it).
        if (const nlohmann::json* extra = reader.Find("extra")) error.extra = TQJson::ToText(*extra);
        return error;
    } catch (const std::exception& failure) {
        TQSdkUtils::LogError(" JSON parse error: " + TQJson::DescribeError(failure));
        return TQError(kUnreadable);
    }
}

}  // namespace tessaro

/*
 * Parses the SDK's callback texts and delivers them to handlers without letting an exception
 * escape from the handler. Route logs the redacted text, parses it and runs the handler under
 * Guarded; DispatchText does the same without parsing. The Get readers work on the parsed object:
 * GetInt and GetBool throw when a key is absent or does not fit, while GetText gives an empty text
 * for an absent key.
 */
#include "sdk/TQCallback.h"

#include <stdexcept>

#include "platform/engine/JsonReadError.h"
#include "sdk/TQJson.h"
#include "sdk/TQSdkUtils.h"

namespace tessaro {

using nlohmann::json;

std::optional<TQCallback> TQCallback::Parse(const std::string& text, std::string* error) {
    std::string parseError;
    auto document = TQJson::Parse(text, &parseError);
    if (!document) {
        if (error != nullptr) *error = "not JSON (" + parseError + ")";
        return std::nullopt;
    }
    // From here on json_ is known to be an object, which the key lookups of the readers rely on.
    if (!document->is_object()) {
        if (error != nullptr) *error = "not a JSON object";
        return std::nullopt;
    }
    const auto name = document->find(kNameKey);
    if (name == document->end() || !name->is_string()) {
        if (error != nullptr) *error = "no " + std::string(kNameKey);
        return std::nullopt;
    }
    // Copied out before the document is moved below, because `name` is an iterator into it.
    std::string callbackName = name->get<std::string>();
    return TQCallback(text, std::move(*document), std::move(callbackName));
}

// A key holding null counts as absent, here and in Required.
bool TQCallback::Has(std::string_view key) const {
    const auto found = json_.find(key);
    return found != json_.end() && !found->is_null();
}

// The reference points into json_, so it is valid only as long as this callback.
const json& TQCallback::Required(std::string_view key) const {
    const auto found = json_.find(key);
    if (found == json_.end() || found->is_null()) {
        throw engine::JsonReadError("'" + std::string(key) + "' is missing");
    }
    return *found;
}

std::string TQCallback::GetText(std::string_view key) const {
    const auto found = json_.find(key);
    return found != json_.end() ? TQJson::ToText(*found) : std::string();
}

// Accepts 12 and "12", but not 12.0 or "12a".
std::int64_t TQCallback::GetInt(std::string_view key) const {
    const json& value = Required(key);
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::size_t used = 0;
        try {
            const std::int64_t number = std::stoll(text, &used);
            // stoll stops at the first character it cannot use: "12a" gives 12 with `used` 1 short
            // of the size, so the text is refused.
            if (used == text.size()) return number;
        } catch (const std::logic_error&) {
        }
    }
    throw engine::JsonReadError("'" + std::string(key) + "' is not an integer");
}

bool TQCallback::GetBool(std::string_view key) const {
    const json& value = Required(key);
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Only these four spellings count; "TRUE" or "1" as a text throws, while the number 1 is
        // true.
        if (text == "true" || text == "True") return true;
        if (text == "false" || text == "False") return false;
    }
    if (value.is_number_integer()) return value.get<std::int64_t>() != 0;
    throw engine::JsonReadError("'" + std::string(key) + "' is not a boolean");
}

// An absent error key does not throw: FromMessage then gets an empty text.
TQError TQCallback::GetError(std::string_view key) const { return TQError::FromMessage(GetText(key)); }

// GetText gives an object in its JSON form, so the session may arrive either as a nested object or
// as a JSON text.
std::optional<TQSession> TQCallback::GetSession() const {
    if (!Has("session")) return std::nullopt;
    return TQSession::FromMessage(GetText("session"));
}

namespace {

// Runs one step of a callback's delivery; its error is logged, without any of the callback's content.
void Guarded(std::string_view name, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& failure) {
        TQSdkUtils::LogError("onCommonResult: " + std::string(name) +
                             " failed: " + TQJson::DescribeError(failure));
    } catch (...) {
        TQSdkUtils::LogError("onCommonResult: " + std::string(name) + " failed");
    }
}

}  // namespace

void TQCallback::Route(const std::string& text, const std::function<void(const TQCallback&)>& handle) {
    // Logged before parsing, so that a text refused below still leaves its redacted form in the
    // log.
    TQSdkUtils::LogDebug("onCommonResult:" + TQJson::Redact(text));
    std::string error;
    const auto callback = Parse(text, &error);
    if (!callback) {
        TQSdkUtils::LogError("onCommonResult: callback text of " + std::to_string(text.size()) +
                             " bytes ignored: " + error);
        return;
    }
    // Parsing is done by now, so an error caught here comes from the handler and is logged under
    // the callback's name.
    Guarded(callback->Name(), [&] { handle(*callback); });
}

// The text has no parsed name here, so `receiver` stands in for it in the error log.
void TQCallback::DispatchText(const std::string& text, std::string_view receiver,
                              const std::function<void(const std::string&)>& handle) {
    TQSdkUtils::LogDebug("onCommonResult:" + TQJson::Redact(text));
    Guarded(receiver, [&] { handle(text); });
}

}  // namespace tessaro

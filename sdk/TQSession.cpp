#include "sdk/TQSession.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "sdk/TQJson.h"
#include "sdk/TQSdkUtils.h"

namespace tessaro {

namespace {

using nlohmann::json;

std::optional<std::string> OptionalText(const json& document, const char* key) {
    const auto found = document.find(key);
    if (found == document.end() || found->is_null()) return std::nullopt;
    return found->get<std::string>();
}

std::string RequiredText(const json& document, const char* key) {
    auto text = OptionalText(document, key);
    if (!text) throw std::invalid_argument(std::string("missing '") + key + "'");
    return std::move(*text);
}

}  // namespace

std::optional<TQSession> TQSession::FromMessage(std::string_view text) {
    try {
        const json document = TQJson::ParseOrThrow(text);
        if (!document.is_object()) throw std::invalid_argument("not a JSON object");
        TQSession session;
        session.Qpid = RequiredText(document, "qpid");
        session.SessionKey = RequiredText(document, "session_key");
        if (const auto type = OptionalText(document, "account_type")) {
            session.AccountType = TQAccountTypeFromText(*type);
        } else {
            TQSdkUtils::LogError(" Lack of the `account_type` field in session.");
        }
        if (const auto found = document.find("expire_on"); found != document.end() && !found->is_null()) {
            session.ExpireOn = TQJson::ToInt64(*found);
        } else {
            TQSdkUtils::LogError(" Lack of the `expire_on` field in session.");
        }
        session.Email = OptionalText(document, "email");
        session.Mobile = OptionalText(document, "mobile");
        session.SnsPlatform = OptionalText(document, "sns_platform");
        session.SnsId = OptionalText(document, "sns_id");
        session.SnsName = OptionalText(document, "sns_name");
        session.SnsAccessToken = OptionalText(document, "sns_access_token");
        return session;
    } catch (const std::exception& failure) {
        TQSdkUtils::LogError(" Could not create session: " + TQJson::DescribeError(failure));
    }
    return std::nullopt;
}

std::string TQSession::ToJsonString() const {
    nlohmann::ordered_json json;
    json["account_type"] = TQAccountTypeText(AccountType);
    json["qpid"] = Qpid;
    json["email"] = Email.value_or("");
    json["session_key"] = SessionKey;
    const auto orNull = [](const std::optional<std::string>& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
    };
    json["sns_platform"] = orNull(SnsPlatform);
    json["sns_id"] = orNull(SnsId);
    json["sns_name"] = orNull(SnsName);
    json["expire_on"] = ExpireOn;
    json["mobile"] = orNull(Mobile);
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tessaro

/*
 * Turns a session text from the SDK into a session object and writes a session back out as JSON.
 * Anything derived from std::exception that is thrown while reading lands in one catch, which logs
 * it and returns no session, so callers never see a half-filled one. The two directions are not
 * mirror images: the access token is read but not written.
 */
#include "sdk/TQSession.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonReader.h"
#include "sdk/TQJson.h"
#include "sdk/TQSdkUtils.h"

namespace tessaro {

namespace {

using nlohmann::json;

// An absent key gives no value; a present one goes through Require, and a throw from there ends
// the whole parse, not just this field.
std::optional<std::string> OptionalText(const engine::JsonReader& document, const char* key) {
    if (!document.Has(key)) return std::nullopt;
    return document.Require<std::string>(key);
}

}  // namespace

std::optional<TQSession> TQSession::FromMessage(std::string_view text) {
    try {
        const json parsed = TQJson::ParseOrThrow(text);
        const engine::JsonReader document(parsed, "the session");
        TQSession session;
        session.Qpid = document.Require<std::string>("qpid");
        session.SessionKey = document.Require<std::string>("session_key");
        if (const auto type = OptionalText(document, "account_type")) {
            session.AccountType = TQAccountTypeFromText(*type);
        } else {
            TQSdkUtils::LogError(" Lack of the `account_type` field in session.");
        }
        if (const json* expireOn = document.Find("expire_on")) {
            session.ExpireOn = TQJson::ToInt64(*expireOn);
        } else {
            // A missing expiry does not reject the session: ExpireOn stays 0.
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
    // An absent email is written as an empty string, while the other optional texts below become
    // null.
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
    // The replace handler puts U+FFFD in place of invalid UTF-8 where the default would throw; -1
    // keeps the output on one line.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tessaro

/*
 * Turns a message into JSON and passes it to the redactor with `IsSecretName` as the test for
 * which names to mask, so that one function decides what is hidden.
 */
#include "net/ProtoText.h"

#include <array>
#include <stdexcept>

#include <google/protobuf/util/json_util.h>

#include "core/InvariantText.h"
#include "core/JsonRedaction.h"

namespace bingo {

namespace {

// Must stay lower case: names are lowered before they are compared with these.
constexpr std::array<std::string_view, 6> kSecretParts{"token",  "session", "password",
                                                       "secret", "jwt",     "key"};

}  // namespace

std::string ProtoText::Of(const google::protobuf::Message& message) {
    std::string json;
    const auto status = google::protobuf::util::MessageToJsonString(message, &json);
    if (!status.ok()) {
        throw std::runtime_error("cannot write " + message.GetDescriptor()->full_name() +
                                 " as JSON: " + std::string(status.message()));
    }
    return JsonRedaction::Redact(json, IsSecretName);
}

bool ProtoText::IsSecretName(std::string_view name) {
    const std::string lower = InvariantText::ToLower(name);
    for (const std::string_view part : kSecretParts) {
        // A match anywhere counts: "SessionId" is hidden through "session", and so is "monkey"
        // through "key".
        if (lower.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace bingo

#pragma once

#include <string>
#include <string_view>

#include <google/protobuf/message.h>

namespace bingo {

// A message as text for the logs: its JSON form with the values of string and bytes fields whose
// names say they hold a credential replaced by "***". Log files are uploaded, and the game module's
// messages may carry session tokens or passwords.
class ProtoText {
public:
    // The JSON text; std::runtime_error when the message cannot be written as JSON.
    static std::string Of(const google::protobuf::Message& message);
    // A field or JSON key whose name contains, in any case, "token", "session", "password", "secret",
    // "jwt" or "key".
    static bool IsSecretName(std::string_view name);
};

}  // namespace bingo

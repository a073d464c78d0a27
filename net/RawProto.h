#pragma once

#include <string>

#include <google/protobuf/message.h>

namespace bingo {

// One message wrapped for sending: its type's full name, its bytes and the correlation token given
// to it. The log text is written only when asked for, from the bytes: wrapping stays as cheap as
// serialising.
struct RawProto {
    std::string MsgUri;
    std::string MsgRaw;
    std::string Passthrough;
    // The parser of the message's type (a prototype that lives for the process); none in a record
    // built by hand.
    const google::protobuf::Message* Parser = nullptr;

    // "name:{0}, body:{1}" with the full name and the message as redacted JSON text.
    std::string ProtoLog() const;
};

}  // namespace bingo

#pragma once

#include <string>

#include "net/PassthroughToken.h"

namespace bingo {

// One message wrapped for sending: its type's full name, its bytes and the correlation token given
// to it. The log text is written only when asked for, from the bytes: wrapping stays as cheap as
// serialising.
struct RawProto {
    std::string MsgUri;
    std::string MsgRaw;
    PassthroughToken Passthrough;

    // "name:{0}, body:{1}" with the full name and the message as redacted JSON text (read with the
    // registered parser of its name, or the generated type of that name).
    std::string ProtoLog() const;
};

}  // namespace bingo

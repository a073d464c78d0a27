#pragma once

#include <google/protobuf/descriptor.h>

#include "net/netutils/packet.pb.h"

namespace bingo {

// The holder of "netutils/packet.proto" (the transport envelope): its file descriptor, whose message types
// stand in the order of the file.
class PacketReflection {
public:
    static const google::protobuf::FileDescriptor* Descriptor() {
        return ::netutils::RawPacket::descriptor()->file();
    }
};

}  // namespace bingo

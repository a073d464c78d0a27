#pragma once

#include <google/protobuf/descriptor.h>

#include "net/netutils/cmds.pb.h"

namespace bingo {

// The holder of "netutils/cmds.proto" (command messages): its file descriptor, whose message types
// stand in the order of the file.
class CmdsReflection {
public:
    static const google::protobuf::FileDescriptor* Descriptor() {
        return ::netutils::CmdPing::descriptor()->file();
    }
};

}  // namespace bingo

#pragma once

#include <google/protobuf/descriptor.h>

#include "net/msg/vantor.pb.h"

namespace bingo {

// The holder of "msg/vantor.proto" (server-configuration request and answer): its file descriptor, whose
// message types stand in the order of the file.
class VantorReflection {
public:
    static const google::protobuf::FileDescriptor* Descriptor() {
        return ::msg::VantorReq::descriptor()->file();
    }
};

}  // namespace bingo

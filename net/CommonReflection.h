#pragma once

#include <google/protobuf/descriptor.h>

#include "net/netutils/common.pb.h"

namespace bingo {

// The holder of "netutils/common.proto" (common messages and two enumerations): its file descriptor, whose
// message types stand in the order of the file.
class CommonReflection {
public:
    static const google::protobuf::FileDescriptor* Descriptor() {
        return ::netutils::NormalAck::descriptor()->file();
    }
};

}  // namespace bingo

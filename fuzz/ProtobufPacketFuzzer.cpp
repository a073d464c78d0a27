// Packets of the lobby: the envelope, each carried message by its type name, and their JSON form
// as the logs show them.
#include <memory>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/util/json_util.h>

#include "fuzz/FuzzSupport.h"
#include "net/netutils/packet.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    netutils::RawPacket packet;
    if (!packet.ParseFromArray(data, static_cast<int>(size))) return 0;
    std::string json;
    (void)google::protobuf::util::MessageToJsonString(packet, &json);
    static google::protobuf::DynamicMessageFactory factory;
    for (const netutils::RawAny& any : packet.rawany()) {
        const auto* type =
            google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(any.uri());
        if (type == nullptr) continue;
        const std::unique_ptr<google::protobuf::Message> message(factory.GetPrototype(type)->New());
        if (message->ParseFromString(any.raw()))
            (void)google::protobuf::util::MessageToJsonString(*message, &json);
    }
    return 0;
}

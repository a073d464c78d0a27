/*
 * Rebuilds a readable log line from a message's name and bytes, falling back to a short note in
 * angle brackets when the bytes cannot be shown as JSON.
 */
#include "net/RawProto.h"

#include <memory>
#include <stdexcept>

#include "core/TextFormat.h"
#include "net/NexwireUtil.h"
#include "net/ProtoText.h"

namespace bingo {

std::string RawProto::ProtoLog() const {
    const google::protobuf::Message* parser = NexwireUtil::Instance().GetParser(MsgUri);
    if (parser == nullptr) {
        // Types without a registered parser may still be compiled in. The generated factory owns
        // the prototype it returns, so it is only borrowed here.
        if (const auto* type =
                google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(MsgUri)) {
            parser = google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
        }
    }
    std::string body;
    if (parser == nullptr) {
        body = "<" + std::to_string(MsgRaw.size()) + " bytes>";
    } else {
        const std::unique_ptr<google::protobuf::Message> message(parser->New());
        if (!message->ParseFromString(MsgRaw)) {
            body = "<" + std::to_string(MsgRaw.size()) + " bytes that do not parse>";
        } else {
            // A message that cannot be written as JSON must not make logging fail, so the error
            // text becomes the body.
            try {
                body = ProtoText::Of(*message);
            } catch (const std::exception& e) {
                body = std::string("<") + e.what() + ">";
            }
        }
    }
    return TextFormat::Format("name:{0}, body:{1}", MsgUri, body);
}

}  // namespace bingo

// The lobby's answer to a packet sent over HTTP, from its body on: the envelope, then each carried
// message read as the server's error reply or handed to the standing handlers of its name and to
// the one-shot handler of the token it answers. The answer is served as a local file, so the client
// runs its whole path, from the request it sends to the events it raises. Every input answers one
// "msg.VantorReq" of sequence number 1 and token "0.00:00:00_1".
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "fuzz/FuzzSupport.h"
#include "net/NexwireHttpClient.h"
#include "net/NexwireUtil.h"
#include "net/Trace.h"
#include "net/msg/vantor.pb.h"
#include "net/netutils/cmds.pb.h"
#include "net/netutils/common.pb.h"
#include "net/netutils/packet.pb.h"
#include "platform/engine/Engine.h"

namespace {

using bingo::NexwireHttpClient;
using bingo::NexwireUtil;

// Every message type of the shell's schema: a known name in an answer is decoded and logged.
std::vector<std::string> SchemaTypes() {
    std::vector<std::string> names;
    for (const google::protobuf::FileDescriptor* file :
         {msg::VantorReq::descriptor()->file(), netutils::RawPacket::descriptor()->file(),
          netutils::CmdPing::descriptor()->file(), netutils::ErrorResponse::descriptor()->file()}) {
        for (int i = 0; i < file->message_type_count(); ++i)
            names.push_back(file->message_type(i)->full_name());
    }
    return names;
}

void Touch(const google::protobuf::Message& message) { (void)message.ByteSizeLong(); }

bool Settled(const NexwireHttpClient& client) {
    return (!client.CurRequest && client.QueuedMessages() == 0 && client.QueuedRequests() == 0) ||
           client.LastFailedRequest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = bingo::fuzz::QuietEngine();
    NexwireUtil& util = NexwireUtil::Instance();
    static const std::vector<std::string> types = [&util] {
        util.Init();
        util.SetUtcNowForTesting([] { return NexwireUtil::StartTime; });
        return SchemaTypes();
    }();
    const auto answer = bingo::fuzz::WriteScratchFile("answer.bin", bingo::fuzz::Bytes(data, size));

    NexwireHttpClient::ResetForTesting();
    util.SetCountersForTesting(0, 0);
    NexwireHttpClient& client = NexwireHttpClient::Instance();
    client.Init(false, false, 1);
    for (const std::string& type : types)
        client.RegisterMessageHandler(type, NexwireHttpClient::MessageHandler::From(Touch));
    msg::VantorReq request;
    request.set_playerid("1234567");
    client.PostRequestMsg("file://" + answer.string(), request, Touch);
    // Sending, the answer, and the step that retires the request: a few frames are plenty.
    for (int frame = 0; frame < 10; ++frame) {
        engine.Step(NexwireHttpClient::INTERALTIME);
        client.Update();
        // Drained each frame, as the network module does.
        bingo::Trace::Instance().update([](auto&&...) {});
        if (Settled(client)) break;
    }
    NexwireHttpClient::ResetForTesting();
    return 0;
}

/*
 * Turns protocol-buffer messages into numbered packets for a frame sink and hands received
 * messages to the handlers waiting for them. SendMessage wraps and queues; Update packs the queue,
 * one packet per message or one batch per frame, and SendPacket gives the bytes to the sink. On
 * the way back, RecvMsg takes a single message and FinishRecvSequence closes the packet's
 * sequence. The sequence id ties together a packet, its record in the PacketBook and its copy in
 * NoRespMessageMap, while the token ties an answer to its one-shot handler.
 */
#include "net/NexwireClient.h"

#include <ostream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/BLog.h"
#include "core/TextFormat.h"
#include "net/NexwireMsgProcessor.h"
#include "net/NexwireUtil.h"
#include "net/ProtoText.h"
#include "net/Trace.h"
#include "net/tcp/NetworkManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/MainThread.h"

namespace bingo {

namespace {

// The game's heartbeat: too frequent to log.
constexpr std::string_view kPing = "msg.Ping";

std::unique_ptr<NexwireClient>& Slot() {
    static std::unique_ptr<NexwireClient> instance;
    return instance;
}

const std::string& ErrorResponseName() { return netutils::ErrorResponse::descriptor()->full_name(); }

// A message as redacted text, written only when a log line is really formed.
struct Body {
    const google::protobuf::Message& message;
    friend std::ostream& operator<<(std::ostream& out, const Body& body) {
        return out << ProtoText::Of(body.message);
    }
};

// A message line of the log. Writing it must not stop the message: a failure goes to the console.
void LogBody(std::string_view head, const std::string& name, const google::protobuf::Message& message) {
    if (name == kPing) return;
    try {
        BLog::LogFormat("{0}{1}</color> Body:{2}", head, name, Body{message});
    } catch (const std::exception& e) {
        engine::CurrentConsole().Log("NexwireClient cannot write the message " + name + ": " + e.what());
    }
}

}  // namespace

NexwireClient& NexwireClient::Instance() {
    BINGO_MAIN_THREAD_ONLY("NexwireClient");
    std::unique_ptr<NexwireClient>& instance = Slot();
    // Key can be made only by this class, so the constructor can be public for make_unique and
    // still be closed to others.
    if (!instance) instance = std::make_unique<NexwireClient>(Key{});
    return *instance;
}

// References got from Instance before this call dangle after it.
void NexwireClient::ResetForTesting() { Slot().reset(); }

NexwireClient::NexwireClient(Key /*key*/) {}

void NexwireClient::Init(bool enableQueue, int batchLimit) {
    BINGO_MAIN_THREAD_ONLY("NexwireClient");
    // With a limit of 0, PackBatch's test 0 < 0 would fail at once: each frame would send an empty
    // packet and the queue would never shrink. The limit is not checked when batching is off,
    // since PackOne does not read it.
    if (enableQueue && batchLimit < 1)
        throw std::invalid_argument("NexwireClient::Init: batchLimit must be at least 1");
    EnableBatchRequest = enableQueue;
    MaxBatchCount = batchLimit;
}

void NexwireClient::AttachTo(tessaro::framework::network::NetworkManager& network) {
    BINGO_MAIN_THREAD_ONLY("NexwireClient");
    sink_ = [&network](std::vector<std::uint8_t> body, std::string url) {
        network.SendMessage(std::move(body), std::move(url));
    };
    network.SetMsgProcesser(&NexwireMsgProcessor::Instance());
}

void NexwireClient::SendMessage(const google::protobuf::Message& message, Callback handler) {
    BINGO_MAIN_THREAD_ONLY("NexwireClient");
    LogBody("<color=#F1AF12>Socket SendMessage</color>:Name:<color=#00DEEE>",
            message.GetDescriptor()->full_name(), message);
    RawProto wrapped = NexwireUtil::Instance().GetRawPorto(message);
    // The token is read here because the next line moves wrapped into the queue. Wrapping comes
    // earlier still, so a message that cannot be wrapped leaves neither a handler nor a queue
    // entry behind.
    if (handler) book_.SetRequestHandler(wrapped.Passthrough.View(), std::move(handler));
    SendQueue.push_back(std::move(wrapped));
}

// --- Packing ---------------------------------------------------------------------------------------------

netutils::RawPacket NexwireClient::NewPacket(RequestBatchRecord*& record) {
    netutils::RawPacket packet;
    packet.set_version(1);
    packet.set_sequenceid(NexwireUtil::Instance().GetSequenceId());
    record = &book_.OpenRecord(packet.sequenceid());
    return packet;
}

void NexwireClient::SendPacket(const netutils::RawPacket& packet) {
    if (!sink_) {
        BLog::Warning("NexwireClient is attached to no connection: packet " +
                      std::to_string(packet.sequenceid()) + " is dropped");
        return;
    }
    const std::string bytes = packet.SerializeAsString();
    sink_(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
          packet.rawany_size() > 0 ? packet.rawany(0).uri() : std::string());
}

// Sends one packet per call and leaves the rest queued: with a limit of 3 and 7 messages waiting,
// three calls send 3, 3 and 1. Update calls it only with a non-empty queue, so that no packet goes
// out empty.
void NexwireClient::PackBatch() {
    RequestBatchRecord* record = nullptr;
    netutils::RawPacket packet = NewPacket(record);
    while (!SendQueue.empty() && packet.rawany_size() < MaxBatchCount) {
        PacketBook::AddToPacket(SendQueue.front(), packet, *record);
        SendQueue.pop_front();
    }
    SendPacket(packet);
}

void NexwireClient::PackOne() {
    RawProto raw = std::move(SendQueue.front());
    SendQueue.pop_front();
    RequestBatchRecord* record = nullptr;
    netutils::RawPacket packet = NewPacket(record);
    const std::string name = raw.MsgUri;
    PacketBook::AddToPacket(raw, packet, *record);
    if (mSetReSendIfNoResp.contains(name)) {
        const std::size_t before = NoRespMessageMap.size();
        // The whole packet is copied before it is sent, so a re-send repeats the same content and
        // sequence id. This is the only place that fills the map: packets from PackBatch are not
        // kept.
        NoRespMessageMap[packet.sequenceid()] = packet;
        BLog::LogFormat("AutoReSendMsg::Record {0}, seq_id:{1}, count from {2} to {3}", name,
                        packet.sequenceid(), before, NoRespMessageMap.size());
    }
    SendPacket(packet);
}

void NexwireClient::Update() {
    BINGO_MAIN_THREAD_ONLY("NexwireClient");
    if (EnableBatchRequest) {
        if (!SendQueue.empty()) PackBatch();
    } else {
        while (!SendQueue.empty()) PackOne();
    }
    Evt_Update.Invoke();
}

void NexwireClient::ReSendAllNoRespMessage() {
    BINGO_MAIN_THREAD_ONLY("NexwireClient");
    for (const auto& [sequenceId, packet] : NoRespMessageMap) {
        const std::size_t count = NoRespMessageMap.size();
        BLog::LogFormat("AutoReSendMsg::ReSend {0}, seq_id:{1}, count from {2} to {3}",
                        packet.rawany_size() > 0 ? packet.rawany(0).uri() : std::string(), sequenceId, count,
                        count);
        // Sending removes nothing: an entry stays until its answer comes or ClearNoRespMessage is
        // called, which is why the log shows the same count twice.
        SendPacket(packet);
    }
}

void NexwireClient::Clear() {
    BINGO_MAIN_THREAD_ONLY("NexwireClient");
    SendQueue.clear();
    book_.ClearRequests();
}

// --- Dispatch --------------------------------------------------------------------------------------------

void NexwireClient::RecvMsg(std::int32_t sequenceId, const std::string& passthrough, const std::string& uri,
                            const std::string& data) {
    BINGO_MAIN_THREAD_ONLY("NexwireClient");
    try {
        DispatchMsg(sequenceId, passthrough, uri, data);
    } catch (const std::exception& e) {
        // The packet's next message is still dispatched, but the failure is not hidden.
        BLog::Error(TextFormat::Format("NexwireClient RecvMsg catch exception : {0}, sequenceId={1}, uri={2}",
                                       e.what(), sequenceId, uri));
    }
}

// Works in a fixed order: error answer, standing handlers, one-shot handler, Evt_RecvMsg. An
// exception from decoding or from a handler skips the remaining steps for this message and ends in
// RecvMsg.
void NexwireClient::DispatchMsg(std::int32_t sequenceId, const std::string& passthrough,
                                const std::string& uri, const std::string& data) {
    if (uri == ErrorResponseName()) {
        netutils::ErrorResponse error;
        if (!error.ParseFromString(data)) throw std::runtime_error("the body of " + uri + " does not parse");
        // An error flagged logicexception raises no event. Either way the error body reaches
        // neither the handlers nor Evt_RecvMsg.
        if (!error.logicexception()) RecvCommonError(sequenceId, passthrough, error);
        return;
    }
    const google::protobuf::Message* parser = NexwireUtil::Instance().GetParser(uri);
    if (const std::optional<PacketBook::Handlers> standing = book_.StandingHandlers(uri)) {
        if (parser != nullptr) {
            const auto message = PacketBook::Decode(*parser, uri, data);
            LogBody("<color=#00FF00>Socket OnReceive</color>:Name:<color=#00DEEE>",
                    message->GetDescriptor()->full_name(), *message);
            standing->Invoke(*message);
        } else {
            Trace::Instance().warn("can't find message parser, uri={0}", uri);
        }
    }
    if (const std::optional<Callback> callback = book_.TakeRequestHandler(passthrough)) {
        if (parser != nullptr) {
            (*callback)(*PacketBook::Decode(*parser, uri, data));
        } else {
            Trace::Instance().warn("can't find request parser, uri={0}, sequenceId={1}, passthrough={2}", uri,
                                   sequenceId, passthrough);
        }
    }
    if (!mSetReSendIfNoResp.contains(uri)) {
        Evt_RecvMsg.Invoke(sequenceId, passthrough, uri, data);
        return;
    }
    // For a name chosen for re-sending, the event is raised only while the sequence is still
    // recorded. If id 12 comes twice, the first answer erases entry 12 and raises the event; the
    // second finds nothing and gets the warning. The handler steps above run before this test and
    // are not held back by it.
    if (const auto recorded = NoRespMessageMap.find(sequenceId); recorded != NoRespMessageMap.end()) {
        const std::size_t before = NoRespMessageMap.size();
        // Erased before the event, so a listener already sees the packet as answered and can
        // change the map without harming the iterator.
        NoRespMessageMap.erase(recorded);
        BLog::LogFormat("AutoReSendMsg::Receive {0}, seq_id:{1}, count from {2} to {3}", uri, sequenceId,
                        before, NoRespMessageMap.size());
        Evt_RecvMsg.Invoke(sequenceId, passthrough, uri, data);
        return;
    }
    BLog::Warning(
        TextFormat::Format("AutoReSendMsg Receive {0}, seq_id{1} Again, Ignore processing", uri, sequenceId));
}

void NexwireClient::RecvCommonError(std::int32_t sequenceId, const std::string& passthrough,
                                    const netutils::ErrorResponse& msg) {
    // The name has to be looked up first, because the next line finishes the sequence it belongs
    // to.
    const std::string oriMsgUri = book_.RequestName(sequenceId, passthrough);
    book_.FinishSequence(sequenceId);
    Evt_RecvCommonError.Invoke(msg.code(), msg.message(), oriMsgUri);
}

void NexwireClient::FinishRecvSequence(std::int32_t sequenceId) {
    BINGO_MAIN_THREAD_ONLY("NexwireClient");
    book_.FinishSequence(sequenceId);
    // Whatever the answer's name: an answered packet is never sent again.
    NoRespMessageMap.erase(sequenceId);
    // Raised last, so listeners see the sequence closed and the kept packet gone.
    Evt_RecvPackFinish.Invoke(sequenceId);
}

}  // namespace bingo

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <google/protobuf/message.h>

#include "core/Delegate.h"
#include "net/PacketBook.h"
#include "net/RawProto.h"
#include "net/netutils/common.pb.h"
#include "net/netutils/packet.pb.h"

namespace tessaro::framework::network {
class NetworkManager;
}

namespace bingo {

// Sends protocol-buffer messages to a game server over the TCP connection and delivers the answers.
// Posted messages are packed once per frame into packets (one per message, or up to `MaxBatchCount`
// in one in batch mode), each the body of one frame, in the order made. Packets whose message has a
// name chosen for re-sending are kept until an answer of that sequence arrives and can be sent again.
// Every received message goes to the standing handlers of its full name, then to the one-shot handler
// of the token it answers. Main thread only.
//
//   auto& client = NexwireClient::Instance();
//   client.AttachTo(FrameworkEntry::GetModule<NetworkManager>());
//   client.Init(false, 1);
//   client.SendMessage(request, [](const google::protobuf::Message& answer) { ... });
//   // every frame: client.Update();
class NexwireClient {
public:
    using Callback = PacketBook::Callback;
    using MessageHandler = PacketBook::MessageHandler;
    // Where a packet's bytes go: the frame body and the full name of its first message.
    using FrameSink = std::function<void(std::vector<std::uint8_t> body, std::string url)>;

    static NexwireClient& Instance();
    // Drops the instance: the next `Instance` is a new client.
    static void ResetForTesting();

    struct Key {
    private:
        friend class NexwireClient;
        Key() = default;
    };
    explicit NexwireClient(Key key);
    NexwireClient(const NexwireClient&) = delete;
    NexwireClient& operator=(const NexwireClient&) = delete;

    // --- Events ------------------------------------------------------------------------------------
    Delegate<std::int32_t, const std::string&, const std::string&, const std::string&>
        Evt_RecvMsg;  // seq, token, uri, bytes
    Delegate<std::int32_t> Evt_RecvPackFinish;
    Delegate<> Evt_Update;
    Delegate<std::int32_t, const std::string&, const std::string&>
        Evt_RecvCommonError;  // code, message, request's name

    // --- Set-up ------------------------------------------------------------------------------------
    // With batch mode on, `batchLimit` must be at least 1 (std::invalid_argument).
    void Init(bool enableQueue, int batchLimit);
    // Packets go to `network` as frames, and its frame processor becomes `NexwireMsgProcessor`, so
    // that answers come back here. `network` must outlive the client or be detached first.
    void AttachTo(tessaro::framework::network::NetworkManager& network);
    // Packets go to `sink`; none: they are dropped with a warning.
    void SetFrameSink(FrameSink sink) { sink_ = std::move(sink); }

    // Packets whose single message has one of these names are kept for `ReSendAllNoRespMessage`.
    void AddReSendName(const std::string& fullName) { mSetReSendIfNoResp.insert(fullName); }
    void RemoveReSendName(const std::string& fullName) { mSetReSendIfNoResp.erase(fullName); }

    // --- Sending -----------------------------------------------------------------------------------
    // Wraps the message (std::runtime_error when it cannot be serialised) and queues it for packing.
    void SendMessage(const google::protobuf::Message& message, Callback handler = {});
    void RegisterMessageHandler(const std::string& uri, MessageHandler handler) {
        book_.RegisterMessageHandler(uri, std::move(handler));
    }
    void RemoveMessageHandler(const std::string& uri, const MessageHandler& handler) {
        book_.RemoveMessageHandler(uri, handler);
    }

    // The packing step, once per frame.
    void Update();
    void ReSendAllNoRespMessage();
    void ClearNoRespMessage() { NoRespMessageMap.clear(); }
    // Empties the queue, the batch records and the one-shot handlers; standing handlers and the
    // packets kept for re-sending stay.
    void Clear();

    // --- Dispatch (from `NexwireMsgProcessor`) -----------------------------------------------------
    void RecvMsg(std::int32_t sequenceId, const std::string& passthrough, const std::string& uri,
                 const std::string& data);
    void FinishRecvSequence(std::int32_t sequenceId);

    // --- State -------------------------------------------------------------------------------------
    bool EnableBatchRequest = false;
    int MaxBatchCount = 1;
    std::size_t QueuedMessages() const { return SendQueue.size(); }
    std::size_t PendingHandlers() const { return book_.PendingHandlers(); }
    std::size_t BatchRecords() const { return book_.BatchRecords(); }
    std::size_t NoRespMessages() const { return NoRespMessageMap.size(); }

private:
    netutils::RawPacket NewPacket(RequestBatchRecord*& record);
    void SendPacket(const netutils::RawPacket& packet);
    void PackOne();
    void PackBatch();
    void DispatchMsg(std::int32_t sequenceId, const std::string& passthrough, const std::string& uri,
                     const std::string& data);
    void RecvCommonError(std::int32_t sequenceId, const std::string& passthrough,
                         const netutils::ErrorResponse& msg);

    std::deque<RawProto> SendQueue;
    PacketBook book_;
    std::map<std::int32_t, netutils::RawPacket> NoRespMessageMap;  // by ascending sequence id
    std::unordered_set<std::string> mSetReSendIfNoResp;
    FrameSink sink_;
};

}  // namespace bingo

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <google/protobuf/message.h>

#include "core/Delegate.h"
#include "net/NexwireUtil.h"
#include "net/RawProto.h"
#include "net/RequestBatchRecord.h"
#include "net/netutils/packet.pb.h"

namespace bingo {

// What a packet client keeps between sending a packet and dispatching its answer: the standing
// handlers by full message name, the one-shot handlers by correlation token, and the batch record of
// every packet sent by its sequence id. Both packet clients, over HTTP and over TCP, keep theirs in
// one. Main thread only.
class PacketBook {
public:
    using Message = google::protobuf::Message;
    using Callback = std::function<void(const Message&)>;
    using MessageHandler = Handler<const Message&>;
    using Handlers = Delegate<const Message&>;

    // Standing handlers: combined per name; a name whose last handler goes loses its entry.
    void RegisterMessageHandler(const std::string& uri, MessageHandler handler);
    void RemoveMessageHandler(const std::string& uri, const MessageHandler& handler);
    // A copy of the handlers of `uri` (handlers may change the book while they run); none when the
    // name has no entry.
    std::optional<Handlers> StandingHandlers(const std::string& uri) const;

    void SetRequestHandler(std::string_view token, Callback callback);
    // Takes the one-shot handler of `token` away; none when there is none.
    std::optional<Callback> TakeRequestHandler(const std::string& token);

    // A record from the pool for the packet `sequenceId`, kept until `FinishSequence`.
    RequestBatchRecord& OpenRecord(std::int32_t sequenceId);
    RequestBatchRecord* FindRecord(std::int32_t sequenceId);
    // The full name that the record of `sequenceId` lists for `token`; "" when none does.
    std::string RequestName(std::int32_t sequenceId, const std::string& token) const;
    // Drops the one-shot handlers of the packet's messages and gives its record back to the pool.
    void FinishSequence(std::int32_t sequenceId);
    // Drops every one-shot handler and record (records are not pooled); standing handlers stay.
    void ClearRequests();

    std::size_t PendingHandlers() const { return requestHandlers_.size(); }
    std::size_t BatchRecords() const { return records_.size(); }

    // Carries `raw` in `packet` and lists its token and name in `record`. The message bytes move into
    // the packet.
    static void AddToPacket(RawProto& raw, netutils::RawPacket& packet, RequestBatchRecord& record);
    // A carried message read with its parser; std::runtime_error when the bytes are not that message.
    static std::unique_ptr<Message> Decode(const Message& parser, const std::string& uri,
                                           const std::string& data);

private:
    std::unordered_map<std::string, Handlers> messageHandlers_;
    std::unordered_map<std::string, Callback> requestHandlers_;
    std::unordered_map<std::int32_t, NexwireUtil::BatchRecord> records_;
};

}  // namespace bingo

#include "net/PacketBook.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/MainThread.h"

namespace bingo {

void PacketBook::RegisterMessageHandler(const std::string& uri, MessageHandler handler) {
    BINGO_MAIN_THREAD_ONLY("PacketBook");
    messageHandlers_[uri].Add(std::move(handler));
}

void PacketBook::RemoveMessageHandler(const std::string& uri, const MessageHandler& handler) {
    BINGO_MAIN_THREAD_ONLY("PacketBook");
    const auto entry = messageHandlers_.find(uri);
    if (entry == messageHandlers_.end()) return;
    entry->second.Remove(handler);
    // Dropping the emptied entry makes `StandingHandlers` report no entry for this name, not an
    // empty set.
    if (entry->second.Empty()) messageHandlers_.erase(entry);
}

std::optional<PacketBook::Handlers> PacketBook::StandingHandlers(const std::string& uri) const {
    BINGO_MAIN_THREAD_ONLY("PacketBook");
    const auto entry = messageHandlers_.find(uri);
    if (entry == messageHandlers_.end()) return std::nullopt;
    return entry->second;
}

void PacketBook::SetRequestHandler(std::string_view token, Callback callback) {
    BINGO_MAIN_THREAD_ONLY("PacketBook");
    requestHandlers_.insert_or_assign(std::string(token), std::move(callback));
}

std::optional<PacketBook::Callback> PacketBook::TakeRequestHandler(const std::string& token) {
    BINGO_MAIN_THREAD_ONLY("PacketBook");
    const auto found = requestHandlers_.find(token);
    if (found == requestHandlers_.end()) return std::nullopt;
    // Moved out before the erase, which destroys the stored callback. The token is free before the
    // caller runs the callback, so it cannot be taken twice.
    Callback callback = std::move(found->second);
    requestHandlers_.erase(found);
    return callback;
}

RequestBatchRecord& PacketBook::OpenRecord(std::int32_t sequenceId) {
    BINGO_MAIN_THREAD_ONLY("PacketBook");
    NexwireUtil::BatchRecord record = NexwireUtil::Instance().GetRequestBatchRecord();
    record->SequenceID = sequenceId;
    // The reference is taken before ownership moves into the map. It names the record itself, not
    // the map slot, so it stays valid when other records are added, until this one is finished,
    // replaced or cleared.
    RequestBatchRecord& opened = *record;
    records_[sequenceId] = std::move(record);
    return opened;
}

RequestBatchRecord* PacketBook::FindRecord(std::int32_t sequenceId) {
    BINGO_MAIN_THREAD_ONLY("PacketBook");
    const auto found = records_.find(sequenceId);
    return found == records_.end() ? nullptr : found->second.get();
}

std::string PacketBook::RequestName(std::int32_t sequenceId, const std::string& token) const {
    const auto record = records_.find(sequenceId);
    if (record == records_.end()) return {};
    const auto name = record->second->Requests.find(token);
    return name == record->second->Requests.end() ? std::string() : name->second;
}

void PacketBook::FinishSequence(std::int32_t sequenceId) {
    BINGO_MAIN_THREAD_ONLY("PacketBook");
    const auto found = records_.find(sequenceId);
    if (found == records_.end()) return;
    // Ownership leaves the map before the erase, so the record survives to supply its tokens below
    // and then return to the pool. A second call for the same id finds nothing and returns.
    NexwireUtil::BatchRecord record = std::move(found->second);
    records_.erase(found);
    // Tokens whose handler was already taken are simply not found.
    for (const auto& [token, name] : record->Requests) requestHandlers_.erase(token);
    NexwireUtil::Instance().RecycleRequestBatch(std::move(record));
}

void PacketBook::ClearRequests() {
    BINGO_MAIN_THREAD_ONLY("PacketBook");
    requestHandlers_.clear();
    records_.clear();
}

void PacketBook::AddToPacket(RawProto& raw, netutils::RawPacket& packet, RequestBatchRecord& record) {
    BINGO_MAIN_THREAD_ONLY("PacketBook");
    record.Requests[raw.Passthrough.ToString()] = raw.MsgUri;
    netutils::RawAny* any = packet.add_rawany();
    any->set_uri(raw.MsgUri);
    any->set_raw(std::move(raw.MsgRaw));
    any->set_passthrough(raw.Passthrough.ToString());
}

std::unique_ptr<PacketBook::Message> PacketBook::Decode(const Message& parser, const std::string& uri,
                                                        const std::string& data) {
    BINGO_MAIN_THREAD_ONLY("PacketBook");
    std::unique_ptr<Message> message(parser.New());
    if (!message->ParseFromString(data)) throw std::runtime_error("the body of " + uri + " does not parse");
    return message;
}

}  // namespace bingo

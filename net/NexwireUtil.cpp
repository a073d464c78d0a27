/*
 * Wraps outgoing protocol-buffer messages with a name and a correlation token, and maps a full
 * message name back to a prototype for parsing the answer. A sender gets a `RawProto` per message,
 * then an `HttpProtoRequest` whose fields fill the shared header set. The registry stays empty
 * until `Init`, and schema files added later count only after the next `InitProtoParser`. One
 * lazily made instance holds the counters, registry, headers, record pool and cached token time,
 * so its calls are bound to the main thread.
 */
#include "net/NexwireUtil.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <stdexcept>

#include <google/protobuf/descriptor.pb.h>

#include "core/BLog.h"
#include "hub/GameEntity.h"
#include "hub/IVantorService.h"
#include "hub/Vantor.h"
#include "net/CmdsReflection.h"
#include "net/CommonReflection.h"
#include "net/PacketReflection.h"
#include "net/VantorReflection.h"
#include "platform/engine/MainThread.h"
#include "sdk/AccountId.h"
#include "ui/board/WindowBoardManager.h"

namespace bingo {

namespace {

// A function-local static is built on first use, so the slot works whatever order other statics
// start in.
std::unique_ptr<NexwireUtil>& Slot() {
    static std::unique_ptr<NexwireUtil> instance;
    return instance;
}

// The system clock as the kernel last ticked it, a few milliseconds coarse: a token needs the time
// for its reader only (its number keeps it unique), and this read costs a tenth of an exact one.
NexwireUtil::Clock::time_point CoarseUtcNow() {
#ifdef CLOCK_REALTIME_COARSE
    timespec now{};
    // A non-zero result falls through to the exact clock below. On success the two fields are
    // added: 5 s and 250000000 ns give 5.25 s since the epoch.
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0) {
        return NexwireUtil::Clock::time_point(std::chrono::duration_cast<NexwireUtil::Clock::duration>(
            std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec)));
    }
#endif
    return NexwireUtil::Clock::now();
}

// A missing service or configuration counts as not whitelisted, so the packet's metadata then
// decides.
bool AccountIsWhitelisted() {
    const IVantorService* service = GameEntity::VantorService();
    const bingo::Vantor* configuration = service != nullptr ? service->Info() : nullptr;
    if (configuration == nullptr) return false;
    return configuration->InWhitelist(CurrentQpid());
}

}  // namespace

NexwireUtil& NexwireUtil::Instance() {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    std::unique_ptr<NexwireUtil>& instance = Slot();
    // `make_unique` needs a public constructor; the `Key` argument, which outsiders cannot create,
    // keeps construction here.
    if (!instance) instance = std::make_unique<NexwireUtil>(Key{});
    return *instance;
}

// References obtained from `Instance` before this call dangle afterwards.
void NexwireUtil::ResetForTesting() { Slot().reset(); }

NexwireUtil::NexwireUtil(Key /*key*/)
    : ReqBatchPool([] { return std::make_shared<RequestBatchRecord>(); },
                   [](RequestBatchRecord& item) { RequestBatchRecord::Init(item); }) {
    for (const google::protobuf::FileDescriptor* file :
         {PacketReflection::Descriptor(), CommonReflection::Descriptor(), CmdsReflection::Descriptor(),
          VantorReflection::Descriptor()}) {
        // Only collects the files. This runs before the slot is filled, so going through
        // `Instance` here would recurse.
        AddSchemaFile(file);
    }
}

void NexwireUtil::AddSchemaFile(const google::protobuf::FileDescriptor* file) {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    // Rejected here because `InitProtoParser` dereferences each entry unchecked. The pointer is
    // not owned and must outlive this object.
    if (file == nullptr) throw std::invalid_argument("NexwireUtil::AddSchemaFile: file is null");
    schemaFiles_.push_back(file);
}

// Running this again to take in new schema files also drops custom headers; `InitProtoParser`
// alone keeps them.
void NexwireUtil::Init() {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    InitProtoParser();
    InitHttpCommonHeader();
}

void NexwireUtil::InitProtoParser() {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    // Points into the map, so it must be dropped before `clear` frees the entries.
    lastFound_ = nullptr;
    ProtoParserMap.clear();
    for (const google::protobuf::FileDescriptor* file : schemaFiles_) {
        if (file->package() == "google.protobuf") continue;
        for (int i = 0; i < file->message_type_count(); ++i) RegisterTypes(file->message_type(i));
    }
}

void NexwireUtil::RegisterTypes(const google::protobuf::Descriptor* type) {
    // Map entries are no types of their own to a sender.
    if (!type->options().map_entry()) {
        // The generated factory owns the prototype, so the map holds a plain pointer. Types it has
        // no generated class for yield null and are skipped.
        if (const google::protobuf::Message* prototype =
                google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)) {
            // Registering a file twice just writes the same entry again.
            ProtoParserMap.insert_or_assign(type->full_name(), prototype);
        }
    }
    // Nested types are visited even below a skipped type, and are keyed by their full name, such
    // as `pkg.Outer.Inner`.
    for (int i = 0; i < type->nested_type_count(); ++i) RegisterTypes(type->nested_type(i));
}

void NexwireUtil::InitHttpCommonHeader() {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    httpHeader.Clear();
    httpHeader.Set("Content-Type", "application/x-protobuf");
    httpHeader.Set("Connection", "keep-alive");
}

void NexwireUtil::SetCustomHeaderContent(std::string_view key, std::string value) {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    if (key.empty()) return;
    if (value.empty()) {
        httpHeader.Remove(key);
    } else {
        httpHeader.Set(key, std::move(value));
    }
}

const google::protobuf::Message* NexwireUtil::GetParser(std::string_view uri) const {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    // A repeated name costs one string comparison and no hashing. A miss further down leaves the
    // remembered entry as it was.
    if (lastFound_ && lastFound_->first == uri) return lastFound_->second;
    const auto found = ProtoParserMap.find(uri);
    if (found == ProtoParserMap.end()) return nullptr;
    lastFound_ = &*found;
    return found->second;
}

std::int32_t NexwireUtil::Next(std::int32_t& counter) {
    // Avoids signed overflow: after 2147483647 the counter is set to 1 and the increment returns
    // 2. Counting from 0 upwards, 0 itself is not handed out.
    if (counter == std::numeric_limits<std::int32_t>::max()) counter = 1;
    return ++counter;
}

std::int32_t NexwireUtil::NextRequestId() {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    return Next(requestCount);
}

std::int32_t NexwireUtil::GetSequenceId() {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    return Next(sequenceCount);
}

PassthroughToken NexwireUtil::NextPassthrough() {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    // Two calls within one clock tick share the time text and differ by number, for example 7 and
    // 8. The number comes from `NextRequestId`, so tokens and direct callers draw on one sequence.
    const Clock::duration elapsed = (utcNow_ ? utcNow_() : CoarseUtcNow()) - StartTime;
    // The coarse clock gives one reading for a few milliseconds: its text is written once.
    if (!tokenTime_ || tokenTime_->first != elapsed) {
        tokenTime_.emplace(
            elapsed, PassthroughToken::Time(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed)));
    }
    return PassthroughToken(tokenTime_->second, NextRequestId());
}

NexwireUtil::BatchRecord NexwireUtil::GetRequestBatchRecord() {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    return ReqBatchPool.Obtain();
}

void NexwireUtil::RecycleRequestBatch(BatchRecord item) {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    ReqBatchPool.Recycle(std::move(item));
}

RawProto NexwireUtil::GetRawPorto(const google::protobuf::Message& msg) {
    RawProto proto;
    // Serialising comes first so that a failure throws before a token number is taken.
    if (!msg.SerializeToString(&proto.MsgRaw)) {
        throw std::runtime_error("NexwireUtil::GetRawPorto: cannot serialise " +
                                 msg.GetDescriptor()->full_name());
    }
    proto.MsgUri = msg.GetDescriptor()->full_name();
    proto.Passthrough = NextPassthrough();
    return proto;
}

HttpProtoRequest NexwireUtil::GetHttpProtoRequest(std::string url, std::string data,
                                                  web::Method method) const {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    HttpProtoRequest request;
    request.Url = std::move(url);
    request.SendData = std::move(data);
    request.Method = method;
    return request;
}

// Common and custom headers carry over between calls, while the five below are set anew for each
// request. The body must be final by now, since `Content-Length` is taken from its size in bytes.
const HttpHeaderMap& NexwireUtil::GetHttpRequestHeader(const HttpProtoRequest& request,
                                                       std::string_view httpToken) {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    httpHeader.Set("x-vuk-user-token", std::string(httpToken));
    httpHeader.Set("x-vuk-request-id", std::to_string(request.SequenceId));
    httpHeader.Set("Content-Length", std::to_string(request.SendData.size()));
    httpHeader.Set("Debug-Uri", request.Uri);
    httpHeader.Set("Debug-RequestCount", std::to_string(request.RequestCount));
    return httpHeader;
}

bool NexwireUtil::ServerUnavailable(const Metadata* meta) {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    if (meta == nullptr || meta->empty()) return false;
    if (AccountIsWhitelisted()) return false;
    int state = 0;
    // The metadata is a flat list of key, value, key, value; a last key without a value is
    // ignored.
    for (int i = 0; i + 1 < meta->size(); i += 2) {
        // The match is exact, so "True" or "1" does not count.
        if (meta->Get(i + 1) != "true") continue;
        if (meta->Get(i) == "maintenance") state = std::max(state, 1);
        // The higher state wins whatever the order: with both flags "true", `state` ends at 2 and
        // only the force-update board opens.
        if (meta->Get(i) == "forceupdate") state = std::max(state, 2);
    }
    BLog::LogFormat("ServerUnavailable::state={0}", state);
    if (state == 2) {
        WindowBoardManager::Instance().OpenBoardWindow(BoardType::ForceUpdateIOS,
                                                       BoardType::ForceUpdateAndroid);
        return true;
    }
    if (state == 1) {
        WindowBoardManager::Instance().OpenBoardWindow(BoardType::SystemMaintenance, BoardParams{});
        return true;
    }
    return false;
}

}  // namespace bingo

#include "net/NexwireUtil.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

#include <google/protobuf/descriptor.pb.h>

#include "core/BLog.h"
#include "hub/IVantorService.h"
#include "net/CmdsReflection.h"
#include "net/CommonReflection.h"
#include "net/PacketReflection.h"
#include "net/VantorReflection.h"
#include "platform/engine/MainThread.h"
#include "sdk/AccountId.h"
#include "shell/GameEntity.h"
#include "shell/Vantor.h"
#include "ui/board/WindowBoardManager.h"

namespace bingo {

namespace {

std::unique_ptr<NexwireUtil>& Slot() {
    static std::unique_ptr<NexwireUtil> instance;
    return instance;
}

// Writes into a fixed buffer: a token is made for every message sent, so it costs one allocation.
class TokenWriter {
public:
    void Char(char c) { *at_++ = c; }
    void TwoDigits(std::int64_t value) {
        Char(static_cast<char>('0' + value / 10));
        Char(static_cast<char>('0' + value % 10));
    }
    void Number(std::int64_t value) { at_ = std::to_chars(at_, std::end(buffer_), value).ptr; }
    // "d.hh:mm:ss" with ".fffffff" (100 ns units) only when the fraction is not zero.
    void Elapsed(std::chrono::nanoseconds elapsed) {
        std::int64_t ticks = elapsed.count() / 100;
        if (ticks < 0) {
            Char('-');
            ticks = -ticks;
        }
        constexpr std::int64_t kPerSecond = 10'000'000;
        constexpr std::int64_t kPerDay = kPerSecond * 86'400;
        Number(ticks / kPerDay);
        Char('.');
        const std::int64_t seconds = (ticks % kPerDay) / kPerSecond;
        TwoDigits(seconds / 3600);
        Char(':');
        TwoDigits(seconds / 60 % 60);
        Char(':');
        TwoDigits(seconds % 60);
        if (std::int64_t fraction = ticks % kPerSecond; fraction != 0) {
            Char('.');
            for (int i = 6; i >= 0; --i, fraction /= 10) at_[i] = static_cast<char>('0' + fraction % 10);
            at_ += 7;
        }
    }
    std::string Text() const { return std::string(buffer_, static_cast<std::size_t>(at_ - buffer_)); }

private:
    char buffer_[64];  // "-106751.23:47:16.8547758_2147483647" at the most
    char* at_ = buffer_;
};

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
    if (!instance) instance = std::make_unique<NexwireUtil>(Key{});
    return *instance;
}

void NexwireUtil::ResetForTesting() { Slot().reset(); }

NexwireUtil::NexwireUtil(Key /*key*/)
    : ReqBatchPool([] { return std::make_shared<RequestBatchRecord>(); },
                   [](RequestBatchRecord& item) { RequestBatchRecord::Init(item); }) {
    for (const google::protobuf::FileDescriptor* file :
         {PacketReflection::Descriptor(), CommonReflection::Descriptor(), CmdsReflection::Descriptor(),
          VantorReflection::Descriptor()}) {
        AddSchemaFile(file);
    }
}

void NexwireUtil::AddSchemaFile(const google::protobuf::FileDescriptor* file) {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    if (file == nullptr) throw std::invalid_argument("NexwireUtil::AddSchemaFile: file is null");
    schemaFiles_.push_back(file);
}

void NexwireUtil::Init() {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    InitProtoParser();
    InitHttpCommonHeader();
}

void NexwireUtil::InitProtoParser() {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    ProtoParserMap.clear();
    for (const google::protobuf::FileDescriptor* file : schemaFiles_) {
        if (file->package() == "google.protobuf") continue;
        for (int i = 0; i < file->message_type_count(); ++i) RegisterTypes(file->message_type(i));
    }
}

void NexwireUtil::RegisterTypes(const google::protobuf::Descriptor* type) {
    // Map entries are no types of their own to a sender.
    if (!type->options().map_entry()) {
        if (const google::protobuf::Message* prototype =
                google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)) {
            ProtoParserMap.insert_or_assign(type->full_name(), prototype);
        }
    }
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
    const auto found = ProtoParserMap.find(uri);
    return found == ProtoParserMap.end() ? nullptr : found->second;
}

std::int32_t NexwireUtil::Next(std::int32_t& counter) {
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

std::string NexwireUtil::NextPassthrough() {
    BINGO_MAIN_THREAD_ONLY("NexwireUtil");
    TokenWriter token;
    token.Elapsed((utcNow_ ? utcNow_() : Clock::now()) - StartTime);
    token.Char('_');
    token.Number(NextRequestId());
    return token.Text();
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
    for (int i = 0; i + 1 < meta->size(); i += 2) {
        if (meta->Get(i + 1) != "true") continue;
        if (meta->Get(i) == "maintenance") state = std::max(state, 1);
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

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/repeated_ptr_field.h>

#include "core/resourcepools/ResourcePool.h"
#include "net/HttpHeaderMap.h"
#include "net/HttpProtoRequest.h"
#include "net/PassthroughToken.h"
#include "net/RawProto.h"
#include "net/RequestBatchRecord.h"

namespace bingo {

// What both packet clients share: correlation tokens and packet sequence numbers, wrapping a message
// into a `RawProto`, the registry that turns a full message name back into a parser, the pool of batch
// records, the header set of the HTTP packet requests, and the metadata check for maintenance and
// forced updates. Main thread only.
//
// The registry is built by `Init` from the schema files added so far (the shell's four are added at
// construction); a game module adds its own files, then runs `Init` again.
class NexwireUtil {
public:
    using Clock = std::chrono::system_clock;
    using UtcNow = std::function<Clock::time_point()>;
    using BatchRecord = std::shared_ptr<RequestBatchRecord>;
    using Metadata = google::protobuf::RepeatedPtrField<std::string>;

    // The keys of the packet metadata that the packet clients write ("Guid" is not written).
    static constexpr std::string_view Guid = "Guid";
    static constexpr std::string_view AppVersion = "AppVersion";
    static constexpr std::string_view Channel = "Channel";
    // The zero point of correlation tokens: midnight, 1 January 1970 (UTC).
    static constexpr Clock::time_point StartTime{};

    static NexwireUtil& Instance();
    // Only `Instance` makes one.
    struct Key {
    private:
        friend class NexwireUtil;
        Key() = default;
    };
    explicit NexwireUtil(Key key);
    // A fresh instance: counters at 0, the shell's schema files only, nothing registered until `Init`.
    static void ResetForTesting();

    NexwireUtil(const NexwireUtil&) = delete;
    NexwireUtil& operator=(const NexwireUtil&) = delete;

    // A schema file whose top-level and nested message types the next `InitProtoParser` registers.
    // Files of the protocol-buffer library itself ("google.protobuf") are never registered.
    void AddSchemaFile(const google::protobuf::FileDescriptor* file);

    void Init();
    void InitProtoParser();
    // Only the two common headers remain; custom headers go.
    void InitHttpCommonHeader();
    // An empty key is ignored; an empty value removes the header.
    void SetCustomHeaderContent(std::string_view key, std::string value);

    // The parser of a full name: a prototype whose `New()` makes a message to parse into; null when
    // no registered type has that name.
    const google::protobuf::Message* GetParser(std::string_view uri) const;

    // The time since `StartTime`, read from a coarse clock (a few milliseconds: the number keeps
    // tokens apart), and the next correlation number.
    PassthroughToken NextPassthrough();
    std::int32_t NextRequestId();
    std::int32_t GetSequenceId();
    void ResetSequenceId() { sequenceCount = 0; }

    // A record reset for use; give it back with `RecycleRequestBatch` once its answer is dispatched.
    BatchRecord GetRequestBatchRecord();
    void RecycleRequestBatch(BatchRecord item);

    // Throws std::runtime_error when the message cannot be serialised; no token is used up then.
    RawProto GetRawPorto(const google::protobuf::Message& msg);
    HttpProtoRequest GetHttpProtoRequest(std::string url, std::string data, web::Method method) const;
    // Writes the per-request headers into the shared header set and returns it. The next call
    // overwrites it: a sender copies the headers into its request at once.
    const HttpHeaderMap& GetHttpRequestHeader(const HttpProtoRequest& request, std::string_view httpToken);
    const HttpHeaderMap& HttpHeader() const { return httpHeader; }

    // Whether a packet's metadata ("maintenance"/"forceupdate" = "true") closes the server to this
    // account; opens the force-update or maintenance board when it does. A whitelisted account is never
    // refused; without a server configuration (or an SDK module) the account counts as not whitelisted.
    static bool ServerUnavailable(const Metadata* meta);

    void SetUtcNowForTesting(UtcNow now) { utcNow_ = std::move(now); }
    void SetCountersForTesting(std::int32_t requests, std::int32_t sequences) {
        requestCount = requests;
        sequenceCount = sequences;
    }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    void RegisterTypes(const google::protobuf::Descriptor* type);
    static std::int32_t Next(std::int32_t& counter);

    std::int32_t requestCount = 0;
    std::int32_t sequenceCount = 0;
    std::vector<const google::protobuf::FileDescriptor*> schemaFiles_;
    using ParserMap =
        std::unordered_map<std::string, const google::protobuf::Message*, NameHash, std::equal_to<>>;
    ParserMap ProtoParserMap;
    // The entry found last: a client looks a name up more than once per answer, and answers of one
    // type come in runs. Valid until the registry is rebuilt.
    mutable const ParserMap::value_type* lastFound_ = nullptr;
    tessaro::core::resourcepools::ResourcePool<RequestBatchRecord> ReqBatchPool;
    HttpHeaderMap httpHeader;
    UtcNow utcNow_;  // none: the system clock
    // The last clock reading that made a token, with its text.
    std::optional<std::pair<Clock::duration, PassthroughToken::Time>> tokenTime_;
};

}  // namespace bingo

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <google/protobuf/message.h>

#include "core/Delegate.h"
#include "net/HttpProtoRequest.h"
#include "net/HttpRawProto.h"
#include "net/HttpScheme.h"
#include "net/NexwireUtil.h"
#include "net/PacketBook.h"
#include "net/netutils/common.pb.h"
#include "net/netutils/packet.pb.h"
#include "platform/engine/Routine.h"
#include "platform/web/HttpClient.h"

namespace engine {
class Component;
}

namespace bingo {

// Sends protocol-buffer messages to a lobby over HTTP and delivers the answers. Posted messages are
// packed into packets (one per message, or several in batch mode); exactly one request is in flight,
// taken from the queue at least `INTERALTIME` apart; a failed request is resent or parked until its
// owner retries it; every message of an answer goes to the standing handlers of its full name, then
// to the one-shot handler of the token it answers. The owner calls `Update` every frame. Main thread
// only.
//
//   auto& client = NexwireHttpClient::Instance();
//   client.Init(false, false, 1);
//   client.PostRequestMsg(lobby + "/api/auth", request, [](const google::protobuf::Message& answer) { ... });
//
// Each send is a routine on `CoroutineMgr`; `Stop` and `Retry` cancel this client's own request in
// flight (quietly: no count, board or event), never other users of the web layer.
class NexwireHttpClient {
public:
    using Callback = PacketBook::Callback;
    using MessageHandler = PacketBook::MessageHandler;
    using RequestPtr = std::shared_ptr<HttpProtoRequest>;

    static constexpr double INTERALTIME = 0.1;
    static constexpr int kConnectTimeoutMs = 10'000;

    static NexwireHttpClient& Instance();
    // Cancels what is in flight and drops the instance: the next `Instance` is a new client.
    static void ResetForTesting();

    struct Key {
    private:
        friend class NexwireHttpClient;
        Key() = default;
    };
    explicit NexwireHttpClient(Key key);
    ~NexwireHttpClient();
    NexwireHttpClient(const NexwireHttpClient&) = delete;
    NexwireHttpClient& operator=(const NexwireHttpClient&) = delete;

    // --- Events (main thread) ----------------------------------------------------------------------
    Delegate<std::int32_t, const std::string&, const std::string&, const std::string&>
        Evt_RecvMsg;  // seq, token, uri, bytes
    Delegate<std::int32_t> Evt_RecvPackFinish;
    Delegate<std::int32_t, const std::string&, const std::string&>
        Evt_RecvCommonError;                                   // code, message, request's name
    Delegate<std::int32_t, const std::string&> Evt_RspFailed;  // status, text
    Delegate<> Evt_ReqBegin;
    Delegate<> Evt_ReqEnd;
    Delegate<> Evt_ReqFailed;
    Delegate<> Evt_ReqTimeOutExpect;

    // --- Set-up ------------------------------------------------------------------------------------
    // With batch mode on, `batchLimit` must be at least 1 (std::invalid_argument).
    void Init(bool queueMode, bool autoRetry, int batchLimit);
    void SetHttpToken(std::string token) { HttpToken = std::move(token); }
    void SetTimeOut(int ms) { requestTimeout = ms; }
    void SetRetryLimit(int count) { MaxRetry = count; }
    void SetExpectTime(float seconds) { timeExpect = seconds; }
    void SwitchSchemeHttpClient() { Scheme = HttpScheme::HttpClient; }
    void SwitchSchemeEngineWebRequest(engine::Component* /*unused*/) {
        Scheme = HttpScheme::EngineWebRequest;
    }

    // --- Sending -----------------------------------------------------------------------------------
    // Wraps the message (std::runtime_error when it cannot be serialised) and queues it for packing.
    void PostRequestMsg(std::string url, const google::protobuf::Message& msg, Callback callback = {},
                        bool waitResponse = false);
    // (`url` is moved on; clang-tidy 14 does not see a move inside a template.)
    template <class T>
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    void PostRequestMsgT(std::string url, const google::protobuf::Message& msg,
                         std::function<void(const T&)> callback) {
        PostRequestMsg(std::move(url), msg,
                       [callback = std::move(callback)](const google::protobuf::Message& answer) {
                           if (const T* typed = google::protobuf::DynamicCastToGenerated<T>(&answer))
                               callback(*typed);
                       });
    }
    // A ready body: no message name, sequence id 0, no batch record.
    void PostRequestBytes(std::string url, std::string sendData, bool waitResponse = false);

    void RegisterMessageHandler(const std::string& uri, MessageHandler handler) {
        book_.RegisterMessageHandler(uri, std::move(handler));
    }
    void RemoveMessageHandler(const std::string& uri, const MessageHandler& handler) {
        book_.RemoveMessageHandler(uri, handler);
    }

    // One pump step.
    void Update();
    // Resends the parked request to `url`; false when none is parked.
    bool Retry(const std::string& url);
    // Drops queued and current work (posted but unpacked messages and standing handlers stay); with
    // `isClearLastHttp` the parked request goes too.
    void Stop(bool isClearLastHttp);
    bool IsMsgInQueue(std::string_view msgName) const;

    // --- State -------------------------------------------------------------------------------------
    bool EnableSendRequest = false;
    bool EnableBatchRequest = false;
    bool EnableAutoRetry = false;
    int MaxBatchCount = 1;
    bool HideUIWaitingWhenReceiveMsg = false;
    HttpScheme Scheme = HttpScheme::HttpClient;
    std::string HttpToken;
    RequestPtr CurRequest;
    RequestPtr LastFailedRequest;

    int RequestTimeout() const { return requestTimeout; }
    int RetryLimit() const { return MaxRetry; }
    float ExpectTime() const { return timeExpect; }
    std::size_t QueuedRequests() const { return SequentialRequests.size(); }
    std::size_t QueuedMessages() const { return SequentialRawProtos.size(); }
    std::size_t PendingHandlers() const { return book_.PendingHandlers(); }
    std::size_t BatchRecords() const { return book_.BatchRecords(); }
    // The system's HTTP client; no request of this client goes through it.
    web::HttpClient& HttpAgent() { return systemHttp_; }

private:
    // One send of a request: what the sender routine and `Stop` share.
    struct Send {
        RequestPtr request;
        std::shared_ptr<web::Request> web;
        bool cancelled = false;
    };

    void PackPostedMessages();
    RequestPtr NewPacket(const HttpRawProto& first, netutils::RawPacket& packet, RequestBatchRecord*& record);
    static void AddToPacket(HttpRawProto& posted, netutils::RawPacket& packet, RequestBatchRecord& record);
    void QueuePacket(RequestPtr request, const netutils::RawPacket& packet);
    void StepCurrentRequest();
    void Park();
    void StartSend(const RequestPtr& request);
    void CancelSend();
    engine::Routine SendPackage(std::shared_ptr<Send> send);
    std::shared_ptr<web::Request> BuildWebRequest(HttpProtoRequest& request);
    void HandleFinished(HttpProtoRequest& request, web::Request& web);
    void OnResponseSuccess(const std::string& data, HttpProtoRequest& request);
    void RecvMsg(std::int32_t sequenceId, const std::string& passthrough, const std::string& uri,
                 const std::string& data);
    void RecvCommonError(std::int32_t sequenceId, const std::string& passthrough,
                         const netutils::ErrorResponse& msg);
    static double Now();

    int connectTimeout = kConnectTimeoutMs;
    int requestTimeout = 10'000;
    float timeExpect = 0.5F;
    int MaxRetry = 0;
    std::deque<RequestPtr> SequentialRequests;
    std::deque<HttpRawProto> SequentialRawProtos;
    PacketBook book_;
    std::int32_t lastFailedRequestId = -1;
    std::int32_t lastFailedRequestRetryCnt = 0;
    double sendMsgTime = 0.0;
    web::HttpClient systemHttp_;
    std::shared_ptr<Send> send_;  // the send in flight, if any
};

}  // namespace bingo

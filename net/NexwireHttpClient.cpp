/*
 * Sends packets over HTTP one at a time and dispatches the messages in each answer. Posted
 * messages wait in SequentialRawProtos, Update packs them into requests in SequentialRequests, and
 * one of these becomes CurRequest. SendPackage then runs as a routine and leaves its outcome in
 * the request's State; a later Update reads that state to finish, repeat or park the request.
 * While CurRequest is set, Update packs and starts nothing else, so a parked request holds the
 * queue until Retry or Stop. A Send object, shared by send_ and the routine, lets the client
 * cancel a send.
 */
#include "net/NexwireHttpClient.h"

#include <stdexcept>
#include <utility>

#include "core/BLog.h"
#include "core/CoroutineMgr.h"
#include "core/TextFormat.h"
#include "hub/Analytics.h"
#include "hub/GameEntity.h"
#include "net/LobbyFailureBoard.h"
#include "net/ProtoText.h"
#include "net/Trace.h"
#include "net/netutils/packet.pb.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"

namespace bingo {

namespace {

std::unique_ptr<NexwireHttpClient>& Slot() {
    static std::unique_ptr<NexwireHttpClient> instance;
    return instance;
}

const std::string& ErrorResponseName() { return netutils::ErrorResponse::descriptor()->full_name(); }

// The green line of a dispatched message. It must not end the dispatch: a failure goes to the console.
void LogReceived(std::string_view table, const std::string& uri, const google::protobuf::Message& message) {
    try {
        BLog::LogFormat(
            "<color=green>Http OnReveiveMessage({0})</color>:Name:<color=green>{1}</color> Body:{2}", table,
            uri, ProtoText::Of(message));
    } catch (const std::exception& e) {
        engine::CurrentConsole().Log(std::string("NexwireHttpClient cannot write the message ") + uri + ": " +
                                     e.what());
    }
}

}  // namespace

NexwireHttpClient& NexwireHttpClient::Instance() {
    BINGO_MAIN_THREAD_ONLY("NexwireHttpClient");
    std::unique_ptr<NexwireHttpClient>& instance = Slot();
    if (!instance) instance = std::make_unique<NexwireHttpClient>(Key{});
    return *instance;
}

void NexwireHttpClient::ResetForTesting() { Slot().reset(); }

NexwireHttpClient::NexwireHttpClient(Key /*key*/) {}

// The send routine uses the client again after its waits. Cancelling makes it return on its next
// step, before it touches the client.
NexwireHttpClient::~NexwireHttpClient() { CancelSend(); }

double NexwireHttpClient::Now() { return engine::Engine::Current().RealtimeSinceStartup(); }

void NexwireHttpClient::Init(bool queueMode, bool autoRetry, int batchLimit) {
    BINGO_MAIN_THREAD_ONLY("NexwireHttpClient");
    // A limit of 0 would let PackPostedMessages queue an empty packet and take nothing from
    // SequentialRawProtos, and do so again on each later call.
    if (queueMode && batchLimit < 1)
        throw std::invalid_argument("NexwireHttpClient::Init: batchLimit must be at least 1");
    EnableSendRequest = true;
    EnableBatchRequest = queueMode;
    EnableAutoRetry = autoRetry;
    MaxBatchCount = batchLimit;
    // The interval counts from here, so Update starts its first request no sooner than INTERALTIME
    // after Init.
    sendMsgTime = Now();
}

void NexwireHttpClient::PostRequestMsg(std::string url, const google::protobuf::Message& msg,
                                       Callback callback, bool /*waitResponse*/) {
    BINGO_MAIN_THREAD_ONLY("NexwireHttpClient");
    RawProto wrapped = NexwireUtil::Instance().GetRawPorto(msg);
    if (callback) book_.SetRequestHandler(wrapped.Passthrough.View(), std::move(callback));
    SequentialRawProtos.push_back(HttpRawProto{std::move(url), std::move(wrapped), web::Method::Post});
}

void NexwireHttpClient::PostRequestBytes(std::string url, std::string sendData, bool /*waitResponse*/) {
    BINGO_MAIN_THREAD_ONLY("NexwireHttpClient");
    auto request = std::make_shared<HttpProtoRequest>();
    request->Url = std::move(url);
    request->SendData = std::move(sendData);
    request->Method = web::Method::Post;
    // Goes straight into the packed queue, so these bytes come before messages posted earlier that
    // Update has not packed yet. The request has no Uri, keeps sequence id 0 and opens no record
    // in the book.
    SequentialRequests.push_back(std::move(request));
}

bool NexwireHttpClient::IsMsgInQueue(std::string_view msgName) const {
    BINGO_MAIN_THREAD_ONLY("NexwireHttpClient");
    if (msgName.empty() || SequentialRequests.empty()) return false;
    // Looks only at the head of the packed queue: neither CurRequest nor messages still to be
    // packed count. A batch request has an empty Uri, so it never matches.
    const HttpProtoRequest& first = *SequentialRequests.front();
    return !first.Uri.empty() && first.Uri == msgName;
}

// --- Packing ---------------------------------------------------------------------------------------------

NexwireHttpClient::RequestPtr NexwireHttpClient::NewPacket(const HttpRawProto& first,
                                                           netutils::RawPacket& packet,
                                                           RequestBatchRecord*& record) {
    NexwireUtil& util = NexwireUtil::Instance();
    packet.set_version(1);
    packet.set_sequenceid(util.GetSequenceId());
    for (const std::string_view text : {NexwireUtil::AppVersion, std::string_view(GameEntity::Version()),
                                        NexwireUtil::Channel, std::string_view(GameEntity::Channel())}) {
        packet.add_metadata(std::string(text));
    }
    auto request = std::make_shared<HttpProtoRequest>();
    request->SequenceId = packet.sequenceid();
    request->Url = first.Url;
    request->Method = first.Method;
    record = &book_.OpenRecord(packet.sequenceid());
    return request;
}

void NexwireHttpClient::AddToPacket(HttpRawProto& posted, netutils::RawPacket& packet,
                                    RequestBatchRecord& record) {
    RawProto& raw = posted.RawProto;
    record.SendLog.push_back("[HTTP][Send] " + raw.ProtoLog());
    PacketBook::AddToPacket(raw, packet, record);
}

void NexwireHttpClient::QueuePacket(RequestPtr request, const netutils::RawPacket& packet) {
    // Serialised once: a repeat sends these same bytes, under the same sequence id.
    request->SendData = packet.SerializeAsString();
    SequentialRequests.push_back(std::move(request));
}

void NexwireHttpClient::PackPostedMessages() {
    if (!EnableBatchRequest) {
        while (!SequentialRawProtos.empty()) {
            HttpRawProto posted = std::move(SequentialRawProtos.front());
            SequentialRawProtos.pop_front();
            netutils::RawPacket packet;
            RequestBatchRecord* record = nullptr;
            RequestPtr request = NewPacket(posted, packet, record);
            request->Uri = posted.RawProto.MsgUri;
            AddToPacket(posted, packet, *record);
            BLog::LogFormat("create http request,uri = {0},seqId = {1}", request->Uri, request->SequenceId);
            QueuePacket(std::move(request), packet);
        }
        return;
    }
    if (SequentialRawProtos.empty()) return;
    netutils::RawPacket packet;
    RequestBatchRecord* record = nullptr;
    RequestPtr request = NewPacket(SequentialRawProtos.front(), packet, record);
    // Stops at the first message with another url or method instead of skipping it, which keeps
    // the posting order. With a limit of 3, one method and the urls A, A, B, A waiting, this call
    // packs A and A, the next one B and the one after that the last A. The first message always
    // matches, since the request took its url and method from it.
    while (!SequentialRawProtos.empty() && packet.rawany_size() < MaxBatchCount &&
           SequentialRawProtos.front().Url == request->Url &&
           SequentialRawProtos.front().Method == request->Method) {
        AddToPacket(SequentialRawProtos.front(), packet, *record);
        SequentialRawProtos.pop_front();
    }
    QueuePacket(std::move(request), packet);
}

// --- Pump ------------------------------------------------------------------------------------------------

void NexwireHttpClient::Update() {
    BINGO_MAIN_THREAD_ONLY("NexwireHttpClient");
    Scheme = HttpScheme::PackageHttp;
    if (!EnableSendRequest) return;
    if (CurRequest) {
        StepCurrentRequest();
        return;
    }
    PackPostedMessages();
    const double now = Now();
    if (now - sendMsgTime < INTERALTIME || SequentialRequests.empty()) return;
    sendMsgTime = now;
    CurRequest = std::move(SequentialRequests.front());
    SequentialRequests.pop_front();
    StartSend(CurRequest);
}

void NexwireHttpClient::StepCurrentRequest() {
    HttpProtoRequest& request = *CurRequest;
    switch (request.State) {
        case ProtoHttpRequestState::Responsed: {
            if (lastFailedRequestRetryCnt >= 1) {
                analytics::TrackEvent("http_success_after_retry",
                                      TrackIntParams{{"count", lastFailedRequestRetryCnt}});
            }
            lastFailedRequestId = -1;
            lastFailedRequestRetryCnt = 0;
            Evt_ReqEnd.Invoke();
            BLog::Log("NexwireHttpClient::UpdateSequentialRequest CurRequest:" + request.Uri +
                      " LastFailedRequest:" + (LastFailedRequest ? LastFailedRequest->Uri : std::string()));
            TrackParams params{{"channel", "success"}};
            analytics::TrackEvent("http_msgClear", params, true);
            CurRequest.reset();
            LastFailedRequest.reset();
            return;
        }
        case ProtoHttpRequestState::Reqeusted:
            Evt_ReqEnd.Invoke();
            // RequestCount includes the first send. With a MaxRetry of 2, the counts 1 and 2 lead
            // to a repeat and 3 does not, so up to three sends are made. Retry leaves the count as
            // it is, so a request over the limit gets one send per Retry and is parked again if
            // that fails.
            if (EnableAutoRetry && request.RequestCount <= MaxRetry) {
                StartSend(CurRequest);
                return;
            }
            // LastFailedRequest marks the request as already parked; without this test
            // Evt_ReqFailed would be raised on each later step.
            if (!LastFailedRequest) Park();
            return;
        case ProtoHttpRequestState::Reqeusting: {
            const double end = request.EndTime != 0.0 ? request.EndTime : Now();
            // Only tells listeners that the answer is late; the send goes on. The flag limits this
            // to once per send, as SendPackage clears it.
            if (!request.RequestOutExpectTimeInvoked && end - request.StartTime > timeExpect) {
                request.RequestOutExpectTimeInvoked = true;
                Evt_ReqTimeOutExpect.Invoke();
            }
            return;
        }
        case ProtoHttpRequestState::None:
            return;
    }
}

void NexwireHttpClient::Park() {
    // CurRequest is kept too: it stops Update from starting the next request past the failed one.
    LastFailedRequest = CurRequest;
    // Counts repeated failures of the same request. The first time id 7 is parked the count is 0;
    // if it is parked again after a Retry, the count is 1, and a success then reports 1 to
    // analytics. A success straight after the first Retry reports nothing.
    if (CurRequest->SequenceId == lastFailedRequestId) {
        ++lastFailedRequestRetryCnt;
    } else {
        lastFailedRequestId = CurRequest->SequenceId;
        lastFailedRequestRetryCnt = 0;
    }
    Evt_ReqFailed.Invoke();
}

bool NexwireHttpClient::Retry(const std::string& url) {
    BINGO_MAIN_THREAD_ONLY("NexwireHttpClient");
    // A send still running must be cancelled first, or its routine could later write a result into
    // a request that is being sent again.
    CancelSend();
    Scheme = HttpScheme::PackageHttp;
    if (!LastFailedRequest) {
        BLog::Log("retry fail lastfailedReq is null");
        return false;
    }
    BLog::Log("http retry lastfailedReq url : " + LastFailedRequest->Uri);
    CurRequest = std::move(LastFailedRequest);
    // Only the address changes; body, sequence id and RequestCount stay, so the same packet goes
    // out again.
    CurRequest->Url = url;
    EnableSendRequest = true;
    LastFailedRequest.reset();
    StartSend(CurRequest);
    return true;
}

void NexwireHttpClient::Stop(bool isClearLastHttp) {
    BINGO_MAIN_THREAD_ONLY("NexwireHttpClient");
    // Cancelled first: the routine then returns without touching the state cleared below.
    CancelSend();
    systemHttp_.CancelPendingRequests();
    SequentialRequests.clear();
    book_.ClearRequests();
    CurRequest.reset();
    // When false, the parked request and its failure count survive, so Retry can still send it.
    if (isClearLastHttp) {
        TrackParams params{{"channel", "fail"}};
        analytics::TrackEvent("http_msgClear", params, true);
        LastFailedRequest.reset();
        lastFailedRequestId = -1;
        lastFailedRequestRetryCnt = 0;
    }
}

// --- Sender ----------------------------------------------------------------------------------------------

void NexwireHttpClient::StartSend(const RequestPtr& request) {
    Evt_ReqBegin.Invoke();
    // Each send gets its own object, so cancelling an old one cannot affect the one that follows
    // it.
    auto send = std::make_shared<Send>();
    send->request = request;
    // Set before the routine starts, so that it finds its own send here even if its first step
    // runs at once.
    send_ = send;
    CoroutineMgr::Instance().StartRoutine(SendPackage(std::move(send)));
}

void NexwireHttpClient::CancelSend() {
    if (!send_) return;
    // The routine holds its own pointer to this object, so it can still read the flag after send_
    // is reset. The web pointer is null until BuildWebRequest has returned, hence the test below.
    send_->cancelled = true;
    if (send_->web) send_->web->Abort();
    send_.reset();
}

std::shared_ptr<web::Request> NexwireHttpClient::BuildWebRequest(HttpProtoRequest& request) {
    auto web = web::Request::Create(
        request.Url, request.Method == web::Method::Get ? web::Method::Get : web::Method::Post);
    web->SetBody(std::vector<std::uint8_t>(request.SendData.begin(), request.SendData.end()));
    web->SetConnectTimeout(std::chrono::milliseconds(connectTimeout));
    web->SetTimeout(std::chrono::milliseconds(requestTimeout));
    // Copied at once: the shared header set is rewritten for the next request.
    for (const auto& [name, value] :
         NexwireUtil::Instance().GetHttpRequestHeader(request, HttpToken).Entries()) {
        web->SetHeader(name, value);
    }
    return web;
}

engine::Routine NexwireHttpClient::SendPackage(std::shared_ptr<Send> send) {
    // The reference stays good through the waits because the routine owns the Send and the Send
    // shares the request, even after Stop has dropped CurRequest.
    HttpProtoRequest& request = *send->request;
    BLog::LogFormat("send http request,uri:{0},seqId:{1}", request.Uri, request.SequenceId);
    request.State = ProtoHttpRequestState::Reqeusting;
    request.RequestOutExpectTimeInvoked = false;
    request.StartTime = Now();
    request.EndTime = 0.0;
    request.ResultCode = 0;
    ++request.RequestCount;
    try {
        send->web = BuildWebRequest(request);
        // Raw bytes have no record, nor does a request retried after Stop has cleared the book, so
        // the result is tested for null.
        if (RequestBatchRecord* record = book_.FindRecord(request.SequenceId)) record->TraceLog();
        send->web->Send();
    } catch (const std::exception& e) {
        // It never went out: parked by the next pump step like any request without an answer.
        BLog::Error("NexwireHttpClient request failed. request url:" + request.Url + " error:" + e.what() +
                    ", StackTrace:");
        request.State = ProtoHttpRequestState::Reqeusted;
        if (send_ == send) send_.reset();
        co_return;
    }
    while (!send->web->IsDone()) {
        co_await engine::WaitSeconds(INTERALTIME);
        // Tested before anything else after a wait, since the client may be gone by then.
        if (send->cancelled) co_return;
    }
    // `this` is alive: a client that goes cancels its send first.
    if (send->cancelled) co_return;
    // Cleared before the answer is handled, so a handler that calls Retry or Stop does not abort
    // the finished request. The comparison spares a newer send.
    if (send_ == send) send_.reset();
    try {
        HandleFinished(request, *send->web);
    } catch (const std::exception& e) {
        BLog::Error("NexwireHttpClient request failed 11. request url:" + request.Url + " error:" + e.what());
        if (GameEntity::Dev()) throw;
    }
}

void NexwireHttpClient::HandleFinished(HttpProtoRequest& request, web::Request& web) {
    // Only the Finished state gives a response to look at; every other state is treated as no
    // answer at all and opens the failure board.
    const web::Response* response = web.State() == web::RequestState::Finished ? web.GetResponse() : nullptr;
    if (response != nullptr && response->IsSuccess()) {
        request.State = ProtoHttpRequestState::Responsed;
        BLog::LogFormat("NexwireHttpClient request state -> Responsed, uri:{0},seqId:{1}", request.Uri,
                        request.SequenceId);
        request.EndTime = Now();
        OnResponseSuccess(std::string(response->data.begin(), response->data.end()), request);
        return;
    }
    if (response != nullptr) {
        request.State = ProtoHttpRequestState::Reqeusted;
        request.ResultCode = response->statusCode;
        Evt_RspFailed.Invoke(request.ResultCode, "response not success");
        return;
    }
    BLog::Log("NexwireHttpClient vantor req send fail, state:" + std::string(web::ToString(web.State())) +
              ", request url:" + request.Url);
    LobbyFailureBoard::Open();
    request.State = ProtoHttpRequestState::Reqeusted;
}

// --- Dispatch --------------------------------------------------------------------------------------------

void NexwireHttpClient::OnResponseSuccess(const std::string& data, HttpProtoRequest& request) {
    netutils::RawPacket packet;
    // Zero bytes parse as a valid packet without messages, so the parse alone does not catch an
    // empty answer; the count does.
    if (!packet.ParseFromString(data) || packet.rawany_size() == 0) {
        // Nothing can be dispatched: the request failed, and what waited for its answer goes.
        BLog::Error("NexwireHttpClient answer of seqId " + std::to_string(request.SequenceId) +
                    (data.empty() ? " is empty" : " is no packet with messages") +
                    ", request url:" + request.Url);
        // Turns Responsed back into a failure, so the next pump step repeats or parks the request.
        // It is set before the throw below, which SendPackage catches.
        request.State = ProtoHttpRequestState::Reqeusted;
        book_.FinishSequence(request.SequenceId);
        if (GameEntity::Dev()) throw std::runtime_error("undecodable answer from " + request.Url);
        return;
    }
    HideUIWaitingWhenReceiveMsg = false;
    for (const netutils::RawAny& any : packet.rawany())
        RecvMsg(packet.sequenceid(), any.passthrough(), any.uri(), any.raw());
    // A differing id is only logged: the messages have already been dispatched by their name and
    // token.
    if (packet.sequenceid() != request.SequenceId) {
        BLog::Warning("NexwireHttpClient answer seqId " + std::to_string(packet.sequenceid()) +
                      " for request seqId " + std::to_string(request.SequenceId));
    }
    Evt_RecvPackFinish.Invoke(packet.sequenceid());
    // The event above carries the answer's id, but the book is closed under the request's id,
    // because that is the one NewPacket opened the record with.
    book_.FinishSequence(request.SequenceId);
}

void NexwireHttpClient::RecvMsg(std::int32_t sequenceId, const std::string& passthrough,
                                const std::string& uri, const std::string& data) {
    if (!uri.empty()) BLog::Log("Receive " + uri);
    try {
        if (uri == ErrorResponseName()) {
            netutils::ErrorResponse error;
            if (!error.ParseFromString(data))
                throw std::runtime_error("the body of " + uri + " does not parse");
            if (!error.logicexception()) RecvCommonError(sequenceId, passthrough, error);
            return;
        }
        NexwireUtil& util = NexwireUtil::Instance();
        if (const std::optional<PacketBook::Handlers> standing = book_.StandingHandlers(uri)) {
            if (const google::protobuf::Message* parser = util.GetParser(uri)) {
                const auto message = PacketBook::Decode(*parser, uri, data);
                LogReceived("MessageHandlersMap", uri, *message);
                standing->Invoke(*message);
            } else {
                BLog::Log("can't find message parser, uri=" + uri);
            }
        }
        // Runs after the standing handlers and decodes its own message object, so the two steps
        // share nothing but the bytes.
        if (const std::optional<Callback> callback = book_.TakeRequestHandler(passthrough)) {
            if (const google::protobuf::Message* parser = util.GetParser(uri)) {
                const auto message = PacketBook::Decode(*parser, uri, data);
                LogReceived("ReqeustMsgHandlerMap", uri, *message);
                (*callback)(*message);
            } else {
                BLog::LogFormat(
                    "NexwireHttpClient can't find request parser, uri={0}, sequenceId={1}, passthrough={2}",
                    uri, sequenceId, passthrough);
            }
        }
        // Reached without handlers or a parser too, but not after an error answer or an exception
        // above.
        Evt_RecvMsg.Invoke(sequenceId, passthrough, uri, data);
    } catch (const std::exception& e) {
        // Caught per message, so one bad message does not stop OnResponseSuccess from dispatching
        // the rest.
        BLog::Error(
            TextFormat::Format("NexwireHttpClient RecvMsg catch exception : {0}, stackTrace={1}, "
                               "sequenceId={2}, passthrough={3}, uri={4}",
                               e.what(), "", sequenceId, passthrough, uri));
    }
}

void NexwireHttpClient::RecvCommonError(std::int32_t sequenceId, const std::string& passthrough,
                                        const netutils::ErrorResponse& msg) {
    // Looked up while the request's sequence is still open: OnResponseSuccess finishes it only
    // after the last message of the packet.
    const std::string oriMsgUri = book_.RequestName(sequenceId, passthrough);
    Trace::Instance().warn(
        "NexwireHttpClient receive common error. sequenceId={0}, passthrough={1}, errorCode={2}, "
        "errorMsg={3}, errorReq={4}",
        sequenceId, passthrough, msg.code(), msg.message(), oriMsgUri);
    Evt_RecvCommonError.Invoke(msg.code(), msg.message(), oriMsgUri);
}

}  // namespace bingo

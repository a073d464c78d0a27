#include "core/HttpRequest.h"

#include <chrono>
#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/web/Request.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebService.h"

namespace bingo {

namespace {

bool IsClientSuccess(int status) { return (status >= 200 && status <= 299) || status == 304; }

void GiveBackToPool(std::vector<std::uint8_t> body) {
    if (engine::Engine* engine = engine::Engine::TryCurrent())
        web::WebService::Of(*engine).Buffers().Give(std::move(body));
}

}  // namespace

HttpRequest::~HttpRequest() {
    if (CoroutineMgr* host = host_.Get(); host != nullptr && attemptRoutine_.IsRunning()) {
        host->StopRoutine(attemptRoutine_);
    }
    Dispose();
}

void HttpRequest::Load(std::string url, Callback callback, bool isJson) {
    BINGO_MAIN_THREAD_ONLY("HttpRequest");
    if (loadState != kIdle) return;
    callBackHandle = std::move(callback);
    retryCount = 0;
    CurrentUrl = std::move(url);
    loadState = kStart;
    isDownloadJson = isJson;
    Update();
}

void HttpRequest::Update() {
    BINGO_MAIN_THREAD_ONLY("HttpRequest");
    switch (loadState) {
        case kStart:
            StartAttempt();
            break;
        case kRunning:
            // An attempt whose routine ended without a verdict (its host destroyed, an error inside)
            // counts as failed, so the fetch can never hang here.
            if (!attemptRoutine_.IsRunning()) FailAttempt();
            break;
        case kWait:
            totalDelayTime += static_cast<float>(engine::Engine::Current().Time().deltaTime);
            if (totalDelayTime > DELAYTIME) loadState = kAttemptOver;
            break;
        case kAttemptOver:
            Dispose();
            ++retryCount;
            loadState = retryCount < retryAllCount ? kStart : kGiveUp;
            break;
        case kGiveUp:
            loadState = kIdle;
            retryCount = 0;
            Dispose();
            Report(nullptr);
            break;
        default:
            break;
    }
}

void HttpRequest::StartAttempt() {
    // Set before the routine's first step, so that a first step that already decides keeps its state.
    loadState = kRunning;
    const std::uint64_t attempt = ++attemptId_;
    try {
        CoroutineMgr& host = CoroutineMgr::Instance();
        host_ = &host;
        attemptRoutine_ = host.StartRoutine(useClientPath ? StartDownClient(attempt) : StartDown(attempt));
    } catch (...) {
        FailAttempt();
    }
}

void HttpRequest::FailAttempt() {
    loadState = kWait;
    totalDelayTime = 0.0f;
    Dispose();
}

void HttpRequest::Dispose() {
    BINGO_MAIN_THREAD_ONLY("HttpRequest");
    if (req) std::exchange(req, nullptr)->Abort();
    if (webReq) std::exchange(webReq, nullptr)->Abort();
}

void HttpRequest::FailCallback() {
    BINGO_MAIN_THREAD_ONLY("HttpRequest");
    loadState = kIdle;
    Dispose();
    Report(nullptr);
}

void HttpRequest::Report(const std::vector<std::uint8_t>* body) {
    // A copy runs: the callback may replace it with a new `Load`, or destroy this object.
    const Callback callback = callBackHandle;
    if (callback) callback(body);
}

engine::Routine HttpRequest::StartDownClient(std::uint64_t attempt) {
    // The routine keeps its own handle: a `Dispose` meanwhile aborts the request, which then ends
    // the attempt as failed below.
    std::shared_ptr<web::Request> request;
    try {
        request = web::Request::Create(CurrentUrl);
        request->SetTimeout(requestTimeout_);
        req = request;
        request->Send();
    } catch (const std::exception&) {
        if (IsCurrent(attempt)) FailAttempt();
        co_return;
    }
    while (!request->IsDone()) co_await engine::WaitSeconds(kPollSeconds);
    if (!IsCurrent(attempt)) co_return;
    web::Response* response = request->GetResponse();
    if (request->State() == web::RequestState::Finished && response != nullptr &&
        IsClientSuccess(response->statusCode)) {
        SuccessCallBack(std::move(response->data), true);
    } else {
        FailAttempt();
    }
}

engine::Routine HttpRequest::StartDown(std::uint64_t attempt) {
    std::shared_ptr<web::WebRequest> request;
    try {
        request = web::WebRequest::Get(CurrentUrl);
        // The engine's request would wait forever on a stalled server; it gets the client's time-out.
        request->SetTimeout(
            static_cast<int>(std::chrono::ceil<std::chrono::seconds>(requestTimeout_).count()));
        webReq = request;
        request->SendWebRequest();
    } catch (const std::exception&) {
        if (IsCurrent(attempt)) FailAttempt();
        co_return;
    }
    co_await engine::WaitFor(request);
    if (!IsCurrent(attempt)) co_return;
    const long status = request->ResponseCode();
    if (!request->IsNetworkError() && !request->IsHttpError() && (status == 200 || status == 304)) {
        const auto bytes = request->Data();
        SuccessCallBack(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), false);
    } else {
        FailAttempt();
    }
}

void HttpRequest::SuccessCallBack(std::vector<std::uint8_t> body, bool clientPath) {
    loadState = kIdle;  // idle before the receiver runs, so that it may `Load` again
    Data = &body;
    Dispose();
    // The body lives here, not in this object, which the callback may destroy. It goes back to the
    // pool and `Data` is cleared even when the callback throws.
    struct Release {
        HttpRequest& self;
        const engine::Liveness life;
        std::vector<std::uint8_t>& body;
        bool clientPath;
        ~Release() {
            if (!life.expired()) self.Data = nullptr;
            if (clientPath) GiveBackToPool(std::move(body));
        }
    } release{*this, life_.Watch(), body, clientPath};
    Report(&body);
}

}  // namespace bingo

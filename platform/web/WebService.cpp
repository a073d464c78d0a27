/*
 * Takes requests from sending to their final state on the main thread's side. Enqueue fills the
 * queued list; Pump answers local files on the spot and hands remote requests to the I/O thread,
 * and CompleteTransfers ends those that come back. The lists share ownership, so a request lives
 * on while it is in one. Callbacks run only in Notify, over lists already detached from the
 * members, so they may send or abort requests.
 */
#include "platform/web/WebService.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/web/CurlTransfer.h"
#include "platform/web/LocalFiles.h"
#include "platform/web/Request.h"
#include "platform/web/WebIoThread.h"

namespace web {

namespace {

void EraseRequest(std::vector<std::shared_ptr<Request>>& list, const Request& request) {
    std::erase_if(list, [&request](const auto& held) { return held.get() == &request; });
}

}  // namespace

WebService::WebService(engine::Engine& engine) : engine_(engine) {
    pump_ = engine_.AddFramePump([this] { Pump(); });
}

// The I/O thread goes first, so it no longer works on the transfers released below. Clearing the
// back pointer matters because callers may keep a request longer than the service lives.
WebService::~WebService() {
    engine_.RemoveFramePump(pump_);
    io_.reset();
    for (auto* list : {&queued_, &running_}) {
        for (const auto& request : *list) {
            request->transfer_.reset();
            request->service_ = nullptr;
            request->Fail(RequestState::Aborted, "the web service has shut down");
        }
        list->clear();
    }
    abortedToNotify_.clear();
}

void WebService::Pump() {
    // The swap leaves an empty member list, so an abort made inside a callback is told at the next
    // pump. A request sent from one of these callbacks still starts in this pump, as the queue is
    // taken afterwards.
    Notify(std::exchange(abortedToNotify_, {}));

    std::vector<std::shared_ptr<Request>> ended;
    for (const auto& request : std::exchange(queued_, {})) {
        if (request->Target().IsLocal()) {
            AnswerLocally(*request);
            ended.push_back(request);
        } else {
            Start(request);
            // Start may have failed the request at once; it then never entered the running list
            // and would otherwise get no callback.
            if (request->IsDone()) ended.push_back(request);
        }
    }
    Notify(ended);
    if (!running_.empty()) CompleteTransfers();
}

// An exception while making or handing over the transfer ends this request as Error instead of
// leaving the pump, so the other queued requests still start.
void WebService::Start(const std::shared_ptr<Request>& request) {
    try {
        request->transfer_ = std::make_shared<CurlTransfer>(*request, CapFor(*request), buffers_.Take());
        Io().Start(request->transfer_);
    } catch (const std::exception& error) {
        request->transfer_.reset();
        request->service_ = nullptr;
        request->Fail(RequestState::Error, error.what());
        return;
    }
    request->state_ = RequestState::Processing;
    running_.push_back(request);
}

// Made on demand, also again after Shutdown, with the caps in force at that moment.
WebIoThread& WebService::Io() {
    if (!io_) io_ = std::make_unique<WebIoThread>(maxPerOrigin_, maxConnections_);
    return *io_;
}

void WebService::AnswerLocally(Request& request) {
    const auto& root = engine_.GetApplication().streamingAssetsPath;
    LocalFiles::Answer answer =
        LocalFiles::Read(request.Target().LocalPath(), root, request.GetMethod(), CapFor(request));
    request.service_ = nullptr;
    if (answer.state == RequestState::Finished) {
        request.Complete(std::move(*answer.response));
    } else {
        request.Fail(answer.state, std::move(answer.error));
    }
}

void WebService::CompleteTransfers() {
    if (!io_) return;
    // Taking the ended transfers clears the news, so it comes before publishing. In the other
    // order, bytes arriving between the two steps could stay unpublished with their news already
    // cleared.
    std::vector<WebIoThread::Ended> done = io_->TakeEnded();
    for (const auto& request : running_) request->transfer_->Publish();
    std::vector<std::shared_ptr<Request>> ended;
    for (const auto& [transfer, result] : done) {
        const CurlTransfer* const same = transfer.get();  // clang 14 cannot capture a structured binding
        const auto found = std::find_if(running_.begin(), running_.end(), [same](const auto& request) {
            return request->transfer_.get() == same;
        });
        // The request may have been aborted after its transfer was reported as ended. Cancel
        // already gave it a final state, so the result is dropped.
        if (found == running_.end()) continue;
        // A copy, because erasing the entry may drop the last other reference.
        const std::shared_ptr<Request> request = *found;
        running_.erase(found);
        CurlTransfer::Outcome outcome = request->transfer_->Finish(result);
        Detach(*request);
        if (outcome.refusedRedirectScheme) {
            engine_.GetConsole().Warning("Web request to " + request->Target().LogText() + ": " +
                                         outcome.error);
        }
        if (outcome.state == RequestState::Finished) {
            request->Complete(std::move(*outcome.response));
        } else {
            request->partial_ = std::move(outcome.partial);
            request->partialHead_ = std::move(outcome.head);
            request->Fail(outcome.state, std::move(outcome.error));
        }
        ended.push_back(request);
    }
    Notify(ended);
}

void WebService::Detach(Request& request) {
    request.transfer_.reset();
    request.service_ = nullptr;
}

void WebService::Notify(const std::vector<std::shared_ptr<Request>>& ended) {
    for (const auto& request : ended) {
        if (!request->onFinished_) continue;
        // Taken out first: a callback runs once, and what it captured is let go afterwards.
        const auto callback = std::move(request->onFinished_);
        // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly.
        request->onFinished_ = nullptr;
        try {
            callback(*request);
        } catch (...) {
            engine_.ReportError("web request callback", std::current_exception());
        }
    }
}

void WebService::Shutdown() {
    // Cancel erases from these lists, so copies are walked.
    for (const auto& request : std::vector(queued_)) request->Abort();
    for (const auto& request : std::vector(running_)) request->Abort();
    io_.reset();
}

void WebService::WaitForActivity(std::chrono::milliseconds timeout) {
    if (running_.empty() || !queued_.empty() || !abortedToNotify_.empty() || !io_) return;
    io_->WaitForNews(timeout);
}

void WebService::SetMaxConnections(std::size_t perOrigin, std::size_t total) {
    if (perOrigin == 0 || total == 0) throw std::invalid_argument("a connection cap cannot be 0");
    maxPerOrigin_ = perOrigin;
    maxConnections_ = total;
    // Without a thread the stored values are enough: Io passes them on when it makes one.
    if (io_) io_->SetLimits(perOrigin, total);
}

void WebService::Enqueue(std::shared_ptr<Request> request) {
    request->service_ = this;
    request->state_ = RequestState::Queued;
    queued_.push_back(std::move(request));
}

void WebService::Cancel(Request& request) {
    // The lists may hold the last references; this one keeps the request alive through the
    // erasures and then moves its ownership to the list for the next pump.
    const std::shared_ptr<Request> keep = request.shared_from_this();
    EraseRequest(queued_, request);
    EraseRequest(running_, request);
    if (request.transfer_) {
        // Brings in what arrived since the last pump, so the kept partial body is as long as
        // possible.
        request.transfer_->Publish();
        // A copy: the I/O thread may still add bytes behind it until it hears of the abort.
        const auto received = request.transfer_->Body();
        request.partial_.assign(received.begin(), received.end());
        request.partialHead_ = request.transfer_->Head();
        // Must come before Detach, which lets go of the transfer that the I/O thread is told to
        // stop.
        if (io_) io_->Cancel(request.transfer_);
    }
    Detach(request);
    request.Fail(RequestState::Aborted, "aborted");
    abortedToNotify_.push_back(keep);
}

std::size_t WebService::CapFor(const Request& request) const {
    // Only an unset cap falls back to the service's; a cap of 0 set on the request stays 0.
    return request.MaxBodySize().value_or(maxBodySize_);
}

}  // namespace web

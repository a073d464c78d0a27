/*
 * Starts asynchronous requests and turns each one that ends into an HttpResult for its completion.
 * A started request stays in pending_ until its callback takes it out, and cancelling and
 * disposing work through that same list. The callback holds a plain pointer to the client, so the
 * destructor has to detach callbacks before it aborts.
 */
#include "platform/web/HttpClient.h"

#include <stdexcept>

namespace web {

HttpClient::~HttpClient() { AbortSilently(); }

void HttpClient::SetTimeout(std::chrono::milliseconds timeout) {
    if (timeout.count() < 0) throw std::invalid_argument("a time-out cannot be negative");
    timeout_ = timeout;
}

std::shared_ptr<Request> HttpClient::MakeRequest(std::string_view url, Method method) const {
    if (disposed_) throw std::logic_error("the HTTP client is disposed");
    auto request = Request::Create(url, method);
    request->SetTimeout(timeout_);
    // Connecting may use up the whole time-out.
    request->SetConnectTimeout(timeout_);
    return request;
}

void HttpClient::PostAsync(std::string_view url, ByteArrayContent content, Completion done) {
    auto request = MakeRequest(url, Method::Post);
    for (const auto& [name, value] : content.BodyHeaders().Entries()) request->AddHeader(name, value);
    // Set after the loop, so the media type replaces a Content-Type among the body headers instead
    // of adding a second one.
    if (content.MediaType()) request->SetHeader("Content-Type", *content.MediaType());
    request->SetBody(content.TakeBytes());
    Start(request, std::move(done));
}

void HttpClient::GetAsync(std::string_view url, const Headers& headers, Completion done) {
    auto request = MakeRequest(url, Method::Get);
    for (const auto& [name, value] : headers.Entries()) {
        // Added without validation, as the client does, but never a field that breaks the header block.
        if (Headers::IsValidName(name) && Headers::IsValidValue(value)) request->AddHeader(name, value);
    }
    Start(request, std::move(done));
}

void HttpClient::Start(const std::shared_ptr<Request>& request, Completion done) {
    request->SetOnFinished([this, done = std::move(done)](Request& ended) {
        // The entry goes before the completion runs, so a completion that starts another request
        // or reads PendingCount finds the list up to date.
        std::erase_if(pending_, [&ended](const auto& held) { return held.get() == &ended; });
        if (done) done(ResultOf(ended));
    });
    // If Send throws, nothing is left in the pending list. Adding afterwards is in time because no
    // callback comes before the next frame.
    request->Send();
    pending_.push_back(request);
}

HttpResult HttpClient::ResultOf(Request& request) {
    HttpResult result;
    // An answer of any status lands here, so a 404 is a response with failure None. The body is
    // moved out of the request.
    if (Response* response = request.GetResponse()) {
        HttpResponseMessage message;
        message.statusCode = response->statusCode;
        message.reasonPhrase = response->statusMessage;
        message.headers = response->headers;
        message.content = std::move(response->data);
        result.response = std::move(message);
        return result;
    }
    switch (request.State()) {
        case RequestState::Aborted:
            result.failure = HttpFailure::Canceled;
            break;
        case RequestState::ConnectionTimedOut:
        case RequestState::TimedOut:
            result.failure = HttpFailure::TimedOut;
            break;
        default:
            result.failure = HttpFailure::Network;
            break;
    }
    result.error = request.ErrorText();
    return result;
}

void HttpClient::CancelPendingRequests() {
    // Walks a copy, since a request that ends takes itself out of pending_, which would upset a
    // loop over the list itself.
    for (const auto& request : std::vector(pending_)) request->Abort();
}

void HttpClient::Dispose() {
    disposed_ = true;
    AbortSilently();
}

void HttpClient::AbortSilently() {
    // The list is emptied first and the callback removed before the abort, so no completion runs
    // and nothing changes the list being walked.
    for (const auto& request : std::exchange(pending_, {})) {
        request->SetOnFinished(nullptr);
        request->Abort();
    }
}

}  // namespace web

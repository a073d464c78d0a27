/*
 * Wraps a Request in a smaller interface. Its factories lift the overall time-out, and its queries
 * turn the state, status and headers into error flags and text. An answer with status 400 or above
 * is an HTTP error, while a final state other than Finished, an abort included, is a network
 * error.
 */
#include "platform/web/WebRequest.h"

#include <stdexcept>

namespace web {

namespace {

// The engine's request runs as long as it takes unless the caller sets a time-out.
std::shared_ptr<Request> Make(std::string_view url, Method method) {
    auto request = Request::Create(url, method);
    // Zero lifts only the limit on the whole request; the default connect time-out stays in force.
    request->SetTimeout(std::chrono::milliseconds(0));
    return request;
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Get(std::string_view url) {
    return std::make_unique<WebRequest>(Key{}, Make(url, Method::Get));
}

std::unique_ptr<WebRequest> WebRequest::Head(std::string_view url) {
    return std::make_unique<WebRequest>(Key{}, Make(url, Method::Head));
}

WebRequest::~WebRequest() { Dispose(); }

void WebRequest::SetTimeout(int seconds) {
    if (seconds < 0) throw std::invalid_argument("a time-out cannot be negative");
    request_->SetTimeout(std::chrono::seconds(seconds));
}

void WebRequest::Dispose() {
    // An unsent request is left in Initial, since Abort would turn it Aborted. Calling this again
    // after the end changes nothing.
    if (request_->State() != RequestState::Initial) request_->Abort();
}

bool WebRequest::IsNetworkError() const {
    return request_->IsDone() && request_->State() != RequestState::Finished;
}

bool WebRequest::IsHttpError() const {
    const Response* response = request_->GetResponse();
    return response != nullptr && response->statusCode >= 400;
}

// Set as soon as a head has arrived, so it can be non-zero even when IsNetworkError is true.
long WebRequest::ResponseCode() const { return request_->ReceivedStatus(); }

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    const Headers* headers = request_->ReceivedHeaders();
    if (headers == nullptr) return std::nullopt;
    return headers->Get(name);
}

std::string WebRequest::Error() const {
    if (IsNetworkError()) return request_->ErrorText();
    // Status 404 with the phrase "Not Found" reads "HTTP/1.1 404 Not Found"; the version is fixed
    // text, whatever protocol was used.
    if (IsHttpError())
        return "HTTP/1.1 " + std::to_string(ResponseCode()) + " " + request_->GetResponse()->statusMessage;
    return {};
}

}  // namespace web

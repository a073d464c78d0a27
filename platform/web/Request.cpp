/*
 * Holds one request from set-up to its end. The setters work until it is sent, and Send hands a
 * shared pointer to the web service, which runs it. What has been received is read from the
 * transfer while there is one, then from the response, and otherwise from what a failure left.
 * Fail and Complete record the end but do not call the finished callback themselves.
 */
#include "platform/web/Request.h"

#include <stdexcept>

#include "platform/engine/EnumNames.h"
#include "platform/web/CurlTransfer.h"
#include "platform/web/WebService.h"

namespace web {

namespace {

constexpr engine::EnumName<Method> kNames[] = {
    {Method::Get, "GET"}, {Method::Head, "HEAD"}, {Method::Post, "POST"}};

}  // namespace

const char* ToString(Method method) { return engine::EnumNameOr(method, kNames, "GET"); }

std::shared_ptr<Request> Request::Create(std::string_view url, Method method) {
    // Send uses shared_from_this, which needs an object owned by a shared_ptr; make_shared
    // provides that owner.
    return std::make_shared<Request>(Key{}, RequestTarget::Parse(url), method);
}

Request::Request(Key, RequestTarget target, Method method) : target_(std::move(target)), method_(method) {}

// The service holds every request it runs, so one that is destroyed has no transfer left.
Request::~Request() = default;

void Request::RequireNotSent(const char* what) const {
    // The running transfer reads the request's body in place, so changes have to stop once it is
    // sent. An abort before sending also leaves Initial, so the setters and Send throw after that
    // too.
    if (state_ != RequestState::Initial)
        throw std::logic_error(std::string(what) + ": the request is already sent");
}

namespace {

void CheckHeader(const std::string& name, const std::string& value) {
    if (!Headers::IsValidName(name)) throw std::invalid_argument("not a valid header name: " + name);
    // A value such as "a", CR, LF, "X: 1" would otherwise reach the wire as two fields.
    if (!Headers::IsValidValue(value))
        throw std::invalid_argument("header value holds a line break: " + name);
}

}  // namespace

void Request::SetHeader(std::string name, std::string value) {
    RequireNotSent("SetHeader");
    CheckHeader(name, value);
    headers_.Set(std::move(name), std::move(value));
}

void Request::AddHeader(std::string name, std::string value) {
    RequireNotSent("AddHeader");
    CheckHeader(name, value);
    headers_.Add(std::move(name), std::move(value));
}

void Request::SetBody(std::vector<std::uint8_t> body) {
    RequireNotSent("SetBody");
    if (!form_.empty()) throw std::logic_error("a request carries a body or a form, not both");
    body_ = std::move(body);
}

void Request::AddField(std::string name, std::string value) {
    RequireNotSent("AddField");
    // An empty body counts as none, so fields may follow a SetBody without bytes.
    if (!body_.empty()) throw std::logic_error("a request carries a body or a form, not both");
    // The missing file name marks a plain field; a form made up of such fields is sent
    // URL-encoded.
    form_.push_back(
        {std::move(name), std::vector<std::uint8_t>(value.begin(), value.end()), std::nullopt, {}});
}

void Request::AddBinaryData(std::string name, std::vector<std::uint8_t> data, std::string fileName,
                            std::string mimeType) {
    RequireNotSent("AddBinaryData");
    if (!body_.empty()) throw std::logic_error("a request carries a body or a form, not both");
    // These texts go into the header lines of the part, where a line break would start a new line.
    if (!Headers::IsValidValue(fileName) || !Headers::IsValidValue(mimeType) ||
        !Headers::IsValidValue(name)) {
        throw std::invalid_argument("a form part's name, file name or type holds a line break");
    }
    // The file name is set even when it is empty, which makes the form multipart.
    form_.push_back({std::move(name), std::move(data), std::move(fileName), std::move(mimeType)});
}

void Request::SetConnectTimeout(std::chrono::milliseconds timeout) {
    RequireNotSent("SetConnectTimeout");
    if (timeout.count() < 0) throw std::invalid_argument("a time-out cannot be negative");
    connectTimeout_ = timeout;
}

void Request::SetTimeout(std::chrono::milliseconds timeout) {
    RequireNotSent("SetTimeout");
    if (timeout.count() < 0) throw std::invalid_argument("a time-out cannot be negative");
    timeout_ = timeout;
}

void Request::SetMaxBodySize(std::optional<std::size_t> bytes) {
    RequireNotSent("SetMaxBodySize");
    maxBodySize_ = bytes;
}

// Allowed at any time, unlike the other setters: HttpClient clears the callback of a running
// request before it aborts it.
void Request::SetOnFinished(FinishedCallback callback) { onFinished_ = std::move(callback); }

void Request::Send() {
    RequireNotSent("Send");
    WebService::Current().Enqueue(shared_from_this());
}

void Request::Abort() {
    // A request that was not sent is unknown to the service, so it ends right here. One that is
    // done stays as it is, which makes a repeated abort harmless; one that the service runs is
    // cancelled there.
    if (state_ == RequestState::Initial) {
        Fail(RequestState::Aborted, "aborted before it was sent");
        return;
    }
    if (IsDone() || service_ == nullptr) return;
    service_->Cancel(*this);
}

std::span<const std::uint8_t> Request::ReceivedData() const {
    // The transfer comes first because its bytes are still growing. The span is a view into
    // whichever source is chosen, so it must not be kept across a later publish or the end of the
    // transfer.
    if (transfer_) return transfer_->Body();
    if (response_) return response_->data;
    return partial_;
}

int Request::ReceivedStatus() const {
    if (transfer_) return transfer_->HeadStatus();
    if (response_) return response_->statusCode;
    return partialHead_ ? partialHead_->statusCode : 0;
}

const Headers* Request::ReceivedHeaders() const {
    // Status 0 means that no head has arrived; null then tells "no answer yet" apart from an
    // answer without fields.
    if (transfer_) return transfer_->HeadStatus() != 0 ? &transfer_->HeadHeaders() : nullptr;
    if (response_) return &response_->headers;
    return partialHead_ ? &partialHead_->headers : nullptr;
}

void Request::Fail(RequestState state, std::string error) {
    // No response is stored, so the received data and head still come from the partial ones, if
    // there are any.
    state_ = state;
    error_ = std::move(error);
}

void Request::Complete(Response response) {
    response_ = std::move(response);
    state_ = RequestState::Finished;
}

}  // namespace web

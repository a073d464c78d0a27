#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/web/Headers.h"
#include "platform/web/RequestState.h"
#include "platform/web/RequestTarget.h"
#include "platform/web/Response.h"

namespace web {

class CurlTransfer;
class WebService;

enum class Method { Get, Head, Post };

const char* ToString(Method method);

// One part of a form: a text field, or binary data sent under a file name.
struct FormPart {
    std::string name;
    std::vector<std::uint8_t> data;
    std::optional<std::string> fileName;  // set for binary parts
    std::string mimeType;                 // set for binary parts
};

// A request of the HTTP client library. Set it up, `Send` it, then poll `State` (or await it with
// `engine::WaitFor`, or give it a finished callback). It runs inside the running engine's web
// service and moves only when the service is pumped at the start of a frame: nothing completes
// inside `Send`. There are no retries inside; a redirect is followed at most 5 times and only to
// http or https (https only from https; a refused one fails the request and is logged as a
// warning with the scheme it led to); TLS peers are verified; bodies are never decoded.
//
// Local targets (file URLs and absolute paths) answer Finished with status 200 and the file's bytes
// when the file lies under the engine's streaming assets, and fail otherwise.
class Request : public std::enable_shared_from_this<Request> {
public:
    using FinishedCallback = std::function<void(Request& request)>;

    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{20'000};
    static constexpr std::chrono::milliseconds kDefaultTimeout{60'000};

    struct Key {  // made through `Create` only, so the service can share ownership while it runs
    private:
        friend class Request;
        Key() = default;
    };

    // Throws std::invalid_argument when `url` is no target that the library serves (see RequestTarget).
    static std::shared_ptr<Request> Create(std::string_view url, Method method = Method::Get);
    Request(Key, RequestTarget target, Method method);
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    const std::string& Url() const { return target_.Url(); }
    const RequestTarget& Target() const { return target_; }
    Method GetMethod() const { return method_; }

    // --- Set-up (before `Send`) ---------------------------------------------------------------------
    // Headers are checked: a name must be a token and a value free of line breaks (std::invalid_argument),
    // so no caller can smuggle a header in. "Content-Length" is always computed from the body.
    void SetHeader(std::string name, std::string value);
    void AddHeader(std::string name, std::string value);
    const Headers& RequestHeaders() const { return headers_; }

    // The body of a POST; GET and HEAD send no body. Without a "Content-Type" header it goes out as
    // "application/octet-stream".
    void SetBody(std::vector<std::uint8_t> body);
    // Form data of a POST: only text fields go out URL-encoded, any binary part makes it multipart.
    void AddField(std::string name, std::string value);
    void AddBinaryData(std::string name, std::vector<std::uint8_t> data, std::string fileName,
                       std::string mimeType = "application/octet-stream");
    const std::vector<FormPart>& Form() const { return form_; }
    const std::vector<std::uint8_t>& Body() const { return body_; }

    // Zero means no limit.
    void SetConnectTimeout(std::chrono::milliseconds timeout);
    void SetTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds ConnectTimeout() const { return connectTimeout_; }
    std::chrono::milliseconds Timeout() const { return timeout_; }
    // A body larger than this fails the request (Error). None: the service's cap.
    void SetMaxBodySize(std::optional<std::size_t> bytes);
    std::optional<std::size_t> MaxBodySize() const { return maxBodySize_; }

    // Called on the main thread, during a frame pump, once the request has ended in any final state
    // (an abort included, at the pump after it). An error it throws is reported on the console.
    void SetOnFinished(FinishedCallback callback);

    // --- Running ------------------------------------------------------------------------------------
    // Hands the request to the running engine's web service. Once only (std::logic_error).
    void Send();
    // Stops the request at once (state Aborted); its finished callback comes at the next pump. A
    // request not yet sent becomes Aborted without a callback; one already ended is left as it is.
    void Abort();

    RequestState State() const { return state_; }
    bool IsDone() const { return IsFinal(state_); }
    // The answer; only in state Finished.
    const Response* GetResponse() const { return response_ ? &*response_ : nullptr; }
    Response* GetResponse() { return response_ ? &*response_ : nullptr; }
    // The body bytes received so far: grows while Processing; after a failure, what arrived before it.
    std::span<const std::uint8_t> ReceivedData() const;
    // The answer's status and headers as far as they arrived: once its head is in, while the body
    // still comes, and after the body was cut short. 0 and null before (or without) any head.
    int ReceivedStatus() const;
    const Headers* ReceivedHeaders() const;
    // What went wrong, for the failure states.
    const std::string& ErrorText() const { return error_; }

private:
    friend class WebService;

    void RequireNotSent(const char* what) const;
    void Fail(RequestState state, std::string error);
    void Complete(Response response);

    RequestTarget target_;
    Method method_;
    Headers headers_;
    std::vector<std::uint8_t> body_;
    std::vector<FormPart> form_;
    std::chrono::milliseconds connectTimeout_ = kDefaultConnectTimeout;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    std::optional<std::size_t> maxBodySize_;
    FinishedCallback onFinished_;

    RequestState state_ = RequestState::Initial;
    WebService* service_ = nullptr;           // while it runs; cleared when the service goes
    std::shared_ptr<CurlTransfer> transfer_;  // shared with the I/O thread while it runs
    std::optional<Response> response_;
    std::vector<std::uint8_t> partial_;    // what arrived before a failure
    std::optional<Response> partialHead_;  // the head of an answer that failed, without its body
    std::string error_;
};

}  // namespace web

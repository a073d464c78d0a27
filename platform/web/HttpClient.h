#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/web/ByteArrayContent.h"
#include "platform/web/Headers.h"
#include "platform/web/HttpResponseMessage.h"
#include "platform/web/Request.h"

namespace web {

// The system's HTTP client: asynchronous POST of a byte body and GET with headers. Requests run in
// the engine's web service; each completion is called once, on the main thread, in the frame pump
// after its request ended, so completions of requests running together come in the order they end.
class HttpClient {
public:
    using Completion = std::function<void(HttpResult result)>;

    static constexpr std::chrono::milliseconds kDefaultTimeout{100'000};

    HttpClient() = default;
    // Requests still pending are aborted without calling back: their completions may refer to an
    // owner that is gone too.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The time-out of the whole request, for requests started afterwards; zero means none.
    void SetTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds Timeout() const { return timeout_; }

    // Throw std::invalid_argument for an address the web layer does not serve, and std::logic_error
    // once the client is disposed. Nothing is called back before the next frame.
    void PostAsync(std::string_view url, ByteArrayContent content, Completion done);
    void GetAsync(std::string_view url, const Headers& headers, Completion done);

    // Each pending request ends as canceled; its completion comes at the next frame.
    void CancelPendingRequests();
    // Cancels what is pending (without calling back) and refuses further requests.
    void Dispose();
    bool IsDisposed() const { return disposed_; }

    std::size_t PendingCount() const { return pending_.size(); }

private:
    std::shared_ptr<Request> MakeRequest(std::string_view url, Method method) const;
    void Start(const std::shared_ptr<Request>& request, Completion done);
    void AbortSilently();
    static HttpResult ResultOf(Request& request);

    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    std::vector<std::shared_ptr<Request>> pending_;
    bool disposed_ = false;
};

}  // namespace web

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/web/Request.h"

namespace web {

// The engine's own web request: a HEAD or GET with request headers, whose received bytes can be read
// while it runs. It is done once it ended in any way; then it is either a network error (no answer),
// an HTTP error (an answer with status 400 or above), or a success. Await it with `engine::WaitFor`.
class WebRequest {
public:
    // Throw std::invalid_argument for an address the web layer does not serve.
    static std::unique_ptr<WebRequest> Get(std::string_view url);
    static std::unique_ptr<WebRequest> Head(std::string_view url);

    // A request still running is aborted.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return request_->Url(); }
    void SetRequestHeader(std::string name, std::string value) {
        request_->SetHeader(std::move(name), std::move(value));
    }
    // Seconds for the whole request; 0, the default, waits as long as it takes.
    void SetTimeout(int seconds);

    void SendWebRequest() { request_->Send(); }
    void Abort() { request_->Abort(); }
    // Aborts it if it still runs.
    void Dispose();

    bool IsDone() const { return request_->IsDone(); }
    bool IsNetworkError() const;
    bool IsHttpError() const;
    // The answer's status and headers as soon as its head arrived, also while the body still comes
    // and after it was cut short (a network error); 0 and none before any head.
    long ResponseCode() const;
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    // The body bytes received so far.
    std::span<const std::uint8_t> Data() const { return request_->ReceivedData(); }
    std::uint64_t DownloadedBytes() const { return Data().size(); }
    // Why it failed; empty for an answer.
    std::string Error() const;

    Request& Underlying() { return *request_; }

    struct Key {
    private:
        friend class WebRequest;
        Key() = default;
    };
    WebRequest(Key, std::shared_ptr<Request> request) : request_(std::move(request)) {}

private:
    std::shared_ptr<Request> request_;
};

}  // namespace web

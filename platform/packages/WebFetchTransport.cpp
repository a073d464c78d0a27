/*
 * Turns a URL into a fetch backed by a web request, or by a refusal text when the request could
 * not be created. Get sends the request and returns without waiting for the answer. Callers wait
 * for IsDone, which Drive can bring about by pumping the web service, and ask Failure before
 * relying on Data.
 */
#include "platform/packages/WebFetchTransport.h"

#include <algorithm>
#include <stdexcept>

#include "platform/web/WebRequest.h"
#include "platform/web/WebService.h"

namespace pkg {

namespace {

// Holds either a request or a refusal. Without a request it is done from the start, has failed and
// has no data.
class WebFetch final : public FetchTransport::Fetch {
public:
    explicit WebFetch(std::unique_ptr<web::WebRequest> request) : request_(std::move(request)) {}
    explicit WebFetch(std::string refusal) : refusal_(std::move(refusal)) {}

    bool IsDone() const override { return !request_ || request_->IsDone(); }

    std::optional<std::string> Failure() const override {
        if (!request_) return refusal_;
        if (!request_->IsDone()) return "not done";
        if (request_->IsNetworkError() || request_->IsHttpError()) return request_->Error();
        const long status = request_->ResponseCode();
        // A response with no error flag still fails outside 200 to 299, so a 304 counts as a
        // failure.
        if (status < 200 || status > 299) return "HTTP status " + std::to_string(status);
        return std::nullopt;
    }

    std::span<const std::uint8_t> Data() const override {
        return request_ ? request_->Data() : std::span<const std::uint8_t>();
    }

private:
    std::unique_ptr<web::WebRequest> request_;
    std::string refusal_;
};

}  // namespace

std::unique_ptr<FetchTransport::Fetch> WebFetchTransport::Get(const std::string& url, int timeoutSeconds) {
    std::unique_ptr<web::WebRequest> request;
    try {
        request = web::WebRequest::Get(url);
    } catch (const std::invalid_argument& refusal) {
        // A root the web layer does not serve fails like any fetch.
        return std::make_unique<WebFetch>(std::string(refusal.what()));
    }
    request->SetTimeout(std::max(1, timeoutSeconds));
    request->SendWebRequest();
    return std::make_unique<WebFetch>(std::move(request));
}

void WebFetchTransport::Drive(Fetch& fetch, std::chrono::steady_clock::time_point deadline) {
    using std::chrono::milliseconds;
    web::WebService& service = web::WebService::Current();
    constexpr milliseconds kLongestWait{50};
    while (true) {
        // Pumping comes before the deadline check, so even a deadline already past gets one round.
        // The fetch may still be unfinished on return.
        service.Pump();
        if (fetch.IsDone()) return;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return;
        // With 20 ms left this waits at most 20, not 50; under 1 ms the cast truncates to 0.
        service.WaitForActivity(
            std::min(kLongestWait, std::chrono::duration_cast<milliseconds>(deadline - now)));
    }
}

}  // namespace pkg

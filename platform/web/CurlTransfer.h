#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <curl/curl.h>

#include "platform/web/Headers.h"
#include "platform/web/RequestState.h"
#include "platform/web/Response.h"
#include "platform/web/TransferInbox.h"

namespace web {

class Request;

// The libcurl side of one remote request in flight: the easy handle with its header list and form,
// and what has arrived so far. libcurl calls it on the web I/O thread, which puts what arrives into
// the inbox; the main thread takes it over with `Publish`, and only reads what was published.
// Internal to the web layer.
class CurlTransfer {
public:
    struct Outcome {
        RequestState state = RequestState::Error;
        std::optional<Response> response;   // for Finished
        std::vector<std::uint8_t> partial;  // for the failures: what arrived before
        std::optional<Response> head;       // for the failures: status and headers, when they arrived
        std::string error;
        // For a redirect that the allowed schemes refused: the scheme it led to.
        std::optional<std::string> refusedRedirectScheme;
    };

    // Throws std::runtime_error when libcurl refuses the set-up.
    CurlTransfer(const Request& request, std::size_t maxBodySize, std::vector<std::uint8_t> buffer);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* Handle() const { return easy_; }
    // "scheme://host:port": what connections are counted by.
    const std::string& Origin() const { return origin_; }

    // Something arrived that the main thread has not published yet. Any thread.
    bool HasArrivals() const { return inbox_.HasArrivals(); }

    // --- Main thread --------------------------------------------------------------------------------
    // Takes over the head and the bytes that arrived since the last call.
    void Publish();
    std::span<const std::uint8_t> Body() const { return inbox_.Body(); }
    // The status and headers of the answer coming in; 0 and none before its head arrived.
    int HeadStatus() const { return head_.status; }
    const Headers& HeadHeaders() const { return head_.headers; }
    // A copy of that head without body; none before it arrived.
    std::optional<Response> Head() const;

    // Judges a transfer that libcurl reports done and that is off the I/O thread; the received bytes
    // move into the outcome.
    Outcome Finish(CURLcode result);

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    std::optional<std::string> RefusedRedirectScheme(CURLcode result) const;
    void Configure(const Request& request);
    void ConfigureHeaders(const Request& request);
    void ConfigureBody(const Request& request);
    void ConfigureForm(const Request& request);
    template <class Value>
    void Set(CURLoption option, Value value);

    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    curl_mime* mime_ = nullptr;
    std::string urlEncodedForm_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};

    std::string origin_;
    TransferInbox inbox_;
    TransferInbox::Head head_;  // main thread: what was published
};

}  // namespace web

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

namespace web {

class Request;

// The libcurl side of one remote request in flight: the easy handle with its header list and form,
// and what has arrived so far. Internal to the web layer.
class CurlTransfer {
public:
    struct Outcome {
        RequestState state = RequestState::Error;
        std::optional<Response> response;   // for Finished
        std::vector<std::uint8_t> partial;  // for the failures: what arrived before
        std::optional<Response> head;       // for the failures: status and headers, when they arrived
        std::string error;
    };

    // Throws std::runtime_error when libcurl refuses the set-up.
    CurlTransfer(const Request& request, std::size_t maxBodySize, std::vector<std::uint8_t> buffer);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* Handle() const { return easy_; }
    std::span<const std::uint8_t> Body() const { return body_; }
    // The status and headers of the answer coming in; 0 and none before its head arrived.
    int HeadStatus() const { return headStatus_; }
    const Headers& HeadHeaders() const { return responseHeaders_; }
    // A copy of that head without body; none before it arrived.
    std::optional<Response> Head() const;

    // Judges a transfer that libcurl reports done; the received bytes move into the outcome.
    Outcome Finish(CURLcode result);

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    void ReserveBody(std::string_view contentLength);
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

    std::size_t maxBodySize_;
    bool overCap_ = false;
    bool expectsBody_ = true;  // false for HEAD, whose "Content-Length" announces a body it never sends
    std::vector<std::uint8_t> body_;
    Headers responseHeaders_;
    std::string statusMessage_;
    int headStatus_ = 0;
};

}  // namespace web

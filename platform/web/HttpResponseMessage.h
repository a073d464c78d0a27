#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/Headers.h"
#include "platform/web/HttpStatusNames.h"

namespace web {

// An answer of the system's HTTP client.
struct HttpResponseMessage {
    int statusCode = 0;
    std::string reasonPhrase;
    Headers headers;
    std::vector<std::uint8_t> content;

    bool IsSuccessStatusCode() const { return statusCode >= 200 && statusCode <= 299; }
    // "NotFound" for 404.
    std::string StatusName() const { return HttpStatusName(statusCode); }
};

// Why a request of the system's HTTP client has no answer.
enum class HttpFailure { None, Network, TimedOut, Canceled };

// The outcome of a request of the system's HTTP client: an answer of any status, or a failure.
struct HttpResult {
    std::optional<HttpResponseMessage> response;
    HttpFailure failure = HttpFailure::None;
    std::string error;
};

}  // namespace web

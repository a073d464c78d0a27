#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/web/Headers.h"

namespace web {

// The answer to a request of the HTTP client library. With redirects, the last answer.
struct Response {
    int statusCode = 0;
    std::string statusMessage;  // the reason phrase of the status line ("Not Found"); empty over HTTP/2
    Headers headers;
    std::vector<std::uint8_t> data;  // the body as received: never decoded

    bool IsSuccess() const { return statusCode >= 200 && statusCode <= 299; }
};

}  // namespace web

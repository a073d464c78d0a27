#pragma once

#include <cstdint>
#include <string>

#include "net/ProtoHttpRequestState.h"
#include "platform/web/Request.h"

namespace bingo {

// One HTTP request carrying one serialised packet. Times are real seconds since the app started.
struct HttpProtoRequest {
    std::string Uri;  // the carried message's full name, for a request packed from one message
    std::string Url;
    web::Method Method = web::Method::Post;
    ProtoHttpRequestState State = ProtoHttpRequestState::None;
    std::string SendData;
    double StartTime = 0.0;
    double EndTime = 0.0;
    std::int32_t RequestCount = 0;
    std::int32_t ResultCode = 0;
    bool RequestOutExpectTimeInvoked = false;
    std::int32_t SequenceId = 0;
};

}  // namespace bingo

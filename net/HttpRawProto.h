#pragma once

#include <string>

#include "net/RawProto.h"
#include "platform/web/Request.h"

namespace bingo {

// A wrapped message waiting to be packed into an HTTP packet.
struct HttpRawProto {
    std::string Url;
    bingo::RawProto RawProto;
    web::Method Method = web::Method::Post;
};

}  // namespace bingo

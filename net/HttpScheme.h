#pragma once

#include <cstdint>

namespace bingo {

// The transports of the HTTP packet client. Every request goes through `PackageHttp`, the HTTP
// client library; the other two remain as settable values only.
enum class HttpScheme : std::int32_t { HttpClient = 1, EngineWebRequest = 2, PackageHttp = 3 };

}  // namespace bingo

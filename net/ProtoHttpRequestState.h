#pragma once

#include <cstdint>

namespace bingo {

// Where one HTTP packet request stands (the names are the system's own, spelling included).
enum class ProtoHttpRequestState : std::int32_t {
    None = 0,        // not sent yet
    Reqeusting = 1,  // in flight
    Reqeusted = 2,   // ended without an answer to dispatch
    Responsed = 3,   // answered and dispatched
};

}  // namespace bingo

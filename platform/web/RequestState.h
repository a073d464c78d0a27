#pragma once

#include <cstdint>

#include "platform/engine/EnumNames.h"

namespace web {

// Where a request of the HTTP client library stands. The values are part of the contract: callers
// test "below Finished" to mean "still running".
enum class RequestState : std::uint8_t {
    Initial = 0,             // made, not sent
    Queued = 1,              // sent, waiting for the next frame pump
    Processing = 2,          // on the wire
    Finished = 3,            // an answer arrived, whatever its status
    Error = 4,               // no answer: transport failure, refused address, body over the cap
    Aborted = 5,             // stopped by the caller or by a shutdown
    ConnectionTimedOut = 6,  // no connection within the connect time-out
    TimedOut = 7,            // connected, but the whole request took longer than its time-out
};

constexpr bool IsFinal(RequestState state) { return state >= RequestState::Finished; }

constexpr const char* ToString(RequestState state) {
    constexpr engine::EnumName<RequestState> kNames[] = {
        {RequestState::Initial, "Initial"},
        {RequestState::Queued, "Queued"},
        {RequestState::Processing, "Processing"},
        {RequestState::Finished, "Finished"},
        {RequestState::Error, "Error"},
        {RequestState::Aborted, "Aborted"},
        {RequestState::ConnectionTimedOut, "ConnectionTimedOut"},
        {RequestState::TimedOut, "TimedOut"}};
    return engine::EnumNameOr(state, kNames, "Unknown");
}

}  // namespace web

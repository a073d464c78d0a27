#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace bingo {

// What one sent packet carried, kept until its answer has been dispatched: the correlation token of
// every carried message with its full name, and one log line per message.
struct RequestBatchRecord {
    static constexpr std::size_t kRequestsCapacity = 32;

    std::int32_t SequenceID = 0;
    std::unordered_map<std::string, std::string> Requests;
    std::deque<std::string> SendLog;

    RequestBatchRecord() { Requests.reserve(kRequestsCapacity); }

    // Empties a record taken from the pool.
    static void Init(RequestBatchRecord& item);
    // Writes every send-log line, oldest first, to the network trace log at debug level.
    void TraceLog();
};

}  // namespace bingo

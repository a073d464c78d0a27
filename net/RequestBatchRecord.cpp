/*
 * Resets a record for reuse and drains its log lines into the trace log, so a second `TraceLog`
 * writes nothing new.
 */
#include "net/RequestBatchRecord.h"

#include "net/Trace.h"

namespace bingo {

void RequestBatchRecord::Init(RequestBatchRecord& item) {
    item.SequenceID = 0;
    item.Requests.clear();
    item.SendLog.clear();
}

void RequestBatchRecord::TraceLog() {
    while (!SendLog.empty()) {
        const std::string line = std::move(SendLog.front());
        SendLog.pop_front();
        // Passed as an argument because braces in the line would otherwise be read as
        // placeholders.
        Trace::Instance().debug("{0}", line);
    }
}

}  // namespace bingo

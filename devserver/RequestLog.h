#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>

#include "platform/engine/Mutex.h"

namespace bingo::devserver {

// One part of a multipart form as the server received it.
struct RecordedPart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string content;
};

// A request as the development server received it.
struct RecordedRequest {
    std::string method;
    std::string path;   // decoded, without the query
    std::string query;  // the raw text after "?", empty without one
    httplib::Params params;
    httplib::Headers headers;  // names compare without regard to case
    std::string body;          // empty for a multipart form, whose parts are below
    std::vector<RecordedPart> parts;

    std::optional<std::string> Header(const std::string& name) const;
    const RecordedPart* Part(const std::string& name) const;
};

// Every request the server received, in arrival order. Safe across threads.
class RequestLog {
public:
    void Record(const httplib::Request& request);
    std::vector<RecordedRequest> All() const;
    std::vector<RecordedRequest> ForPath(const std::string& path) const;
    std::size_t Count() const;
    std::size_t Count(const std::string& path) const;
    void Clear();

private:
    mutable engine::Mutex mutex_;
    std::vector<RecordedRequest> requests_ BINGO_GUARDED_BY(mutex_);
};

}  // namespace bingo::devserver

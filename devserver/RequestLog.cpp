/*
 * Keeps a copy of each request for tests to inspect. The server's handler calls `Record` before it
 * takes a fault, so dropped and failed requests are counted too. Readers get copies or counts made
 * under the lock.
 */
#include "devserver/RequestLog.h"

#include <algorithm>

namespace bingo::devserver {

namespace {

// Splits at the first "?", so "/a?x=1?y" gives "x=1?y"; "/a?" and "/a" both give an empty string.
std::string QueryOf(const std::string& target) {
    const auto question = target.find('?');
    return question == std::string::npos ? std::string() : target.substr(question + 1);
}

}  // namespace

std::optional<std::string> RecordedRequest::Header(const std::string& name) const {
    // A header sent several times yields just one of its values.
    const auto found = headers.find(name);
    if (found == headers.end()) return std::nullopt;
    return found->second;
}

const RecordedPart* RecordedRequest::Part(const std::string& name) const {
    const auto found =
        std::find_if(parts.begin(), parts.end(), [&name](const auto& part) { return part.name == name; });
    // Points into this record's own `parts`, so the record must outlive the pointer: keep the
    // result of `All` or `ForPath` in a variable before calling this on one of its elements. Of
    // several parts with the same name, the first is returned.
    return found == parts.end() ? nullptr : &*found;
}

void RequestLog::Record(const httplib::Request& request) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    recorded.query = QueryOf(request.target);
    recorded.params = request.params;
    recorded.headers = request.headers;
    recorded.body = request.body;
    // The library keeps the parts in a map keyed by name, so they are listed by name and not in
    // the order sent.
    for (const auto& [name, file] : request.files) {
        recorded.parts.push_back({file.name, file.filename, file.content_type, file.content});
    }
    // Taken only now, so that copying a large body doesn't hold up other threads; the lock covers
    // just the move.
    const engine::MutexLock lock(mutex_);
    requests_.push_back(std::move(recorded));
}

std::vector<RecordedRequest> RequestLog::All() const {
    const engine::MutexLock lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> RequestLog::ForPath(const std::string& path) const {
    const engine::MutexLock lock(mutex_);
    std::vector<RecordedRequest> found;
    // Matches the whole decoded path exactly, without the query, and keeps the order of arrival.
    std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(found),
                 [&path](const auto& request) { return request.path == path; });
    return found;
}

std::size_t RequestLog::Count() const {
    const engine::MutexLock lock(mutex_);
    return requests_.size();
}

std::size_t RequestLog::Count(const std::string& path) const {
    const engine::MutexLock lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        requests_.begin(), requests_.end(), [&path](const auto& request) { return request.path == path; }));
}

void RequestLog::Clear() {
    const engine::MutexLock lock(mutex_);
    requests_.clear();
}

}  // namespace bingo::devserver

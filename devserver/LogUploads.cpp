/*
 * Takes in multipart log uploads and keeps them in memory in the order they are stored. `Serve`
 * appends on the server's threads while tests read or empty the list, so `mutex_` guards each
 * access.
 */
#include "devserver/LogUploads.h"

namespace bingo::devserver {

LogUploads::LogUploads(DevServer& server) {
    server.Post(std::string(kPath), [this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
    });
}

void LogUploads::Serve(const httplib::Request& request, httplib::Response& response) {
    if (!request.has_file("filename")) {
        response.status = 400;
        response.set_content("missing the file part \"filename\"", "text/plain");
        return;
    }
    const httplib::MultipartFormData file = request.get_file_value("filename");
    // A form without "qpid" is still accepted and is kept with an empty string.
    std::string qpid = request.has_file("qpid") ? request.get_file_value("qpid").content : std::string();
    {
        const engine::MutexLock lock(mutex_);
        received_.push_back({file.filename, file.content, std::move(qpid)});
    }
    response.status = 200;
    response.set_content("OK", "text/plain");
}

std::vector<LogUploads::Upload> LogUploads::Received() const {
    const engine::MutexLock lock(mutex_);
    // Returns a copy made under the lock, so later uploads or a `Clear` don't touch what the
    // caller holds.
    return received_;
}

void LogUploads::Clear() {
    const engine::MutexLock lock(mutex_);
    received_.clear();
}

}  // namespace bingo::devserver

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "devserver/DevServer.h"
#include "platform/engine/Mutex.h"

namespace bingo::devserver {

// The log-upload endpoint: a POST of a multipart form to "/log/upload2" with the file part
// "filename" and the text field "qpid". Each upload is kept, bytes as received, for tests to compare;
// a form without the file part is a 400. Failing or hanging answers come from the server's fault plan
// for `kPath`. Safe to read while the server answers.
class LogUploads {
public:
    static constexpr std::string_view kPath = "/log/upload2";

    struct Upload {
        std::string fileName;
        std::string content;
        std::string qpid;
    };

    // Adds the route to `server`, which must not be running yet and must stop before this goes.
    explicit LogUploads(DevServer& server);
    LogUploads(const LogUploads&) = delete;
    LogUploads& operator=(const LogUploads&) = delete;

    std::vector<Upload> Received() const;
    void Clear();

private:
    void Serve(const httplib::Request& request, httplib::Response& response);

    mutable engine::Mutex mutex_;
    std::vector<Upload> received_ BINGO_GUARDED_BY(mutex_);
};

}  // namespace bingo::devserver

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace web {

// Where a request goes: an http or https URL on the network, or a local file named by a file URL or
// by an absolute path (the shipped files under the streaming assets are fetched this way).
class RequestTarget {
public:
    enum class Kind { Remote, LocalFile };

    // Throws std::invalid_argument for anything else: no scheme, another scheme, a file URL on another
    // host, a relative path, a NUL byte, text that is no URL.
    static RequestTarget Parse(std::string_view url);

    Kind GetKind() const { return kind_; }
    bool IsLocal() const { return kind_ == Kind::LocalFile; }
    // An https URL: what it fetches must not be redirected to plain http.
    bool IsSecure() const { return secure_; }
    const std::string& Url() const { return url_; }
    // The file of a local target, percent-decoded.
    const std::filesystem::path& LocalPath() const { return localPath_; }
    // "scheme://host:port" of a remote target, lower case, with the scheme's port when none is given;
    // empty for a local one.
    const std::string& Origin() const { return origin_; }
    // What a log line may show of a remote target: its origin and path, without user, query or
    // fragment, whose values may be secrets.
    const std::string& LogText() const { return logText_; }

private:
    RequestTarget(Kind kind, std::string url, std::filesystem::path localPath, bool secure = false,
                  std::string origin = {}, std::string logText = {})
        : kind_(kind),
          url_(std::move(url)),
          localPath_(std::move(localPath)),
          secure_(secure),
          origin_(std::move(origin)),
          logText_(std::move(logText)) {}

    Kind kind_;
    std::string url_;
    std::filesystem::path localPath_;
    bool secure_;
    std::string origin_;
    std::string logText_;
};

}  // namespace web

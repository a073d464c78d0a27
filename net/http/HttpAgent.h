#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/web/HttpClient.h"

namespace tessaro::framework::http {

// Plain POST and GET over the system's HTTP client, the answer body handed to a callback as bytes.
// Requests are independent: no queue, no retry, no cancellation. Every failure (a refused header, no
// connection, a time-out, a status other than 2xx) is a warning on the engine console and a callback
// with none; a callback that throws on the answer is logged and never called again. Callbacks come
// on the main thread, in the order their requests end; a failure found while starting a request is
// called back before the call returns. Main thread only.
//
// Query arguments are percent-encoded (all but A-Z a-z 0-9 - . _ ~), so pass them unencoded; their
// values never reach the log.
class HttpAgent {
public:
    // Text pairs in the order given.
    using Map = std::vector<std::pair<std::string, std::string>>;
    // The answer body, or null when the request failed.
    using Callback = std::function<void(const std::vector<std::uint8_t>* body)>;

    static constexpr float kMinTimeOutSecond = 15.0F;

    // The time-out of requests started afterwards: t seconds, at least 15.
    void SetTimeOutSecond(float t);

    // "Content-Type" (exact case) sets the body's media type; other entries are body headers.
    void PostBytes(const std::string& url, std::vector<std::uint8_t> postData,
                   const std::optional<Map>& header, const Callback& callback);
    void Post(const std::string& url, std::vector<std::uint8_t> postData, const std::optional<Map>& header,
              const Callback& callback) {
        PostBytes(url, std::move(postData), header, callback);
    }
    void GetByArgs(const std::string& url, const std::optional<Map>& args, const std::optional<Map>& header,
                   const Callback& callback);
    void Get(const std::string& url, const std::optional<Map>& args, const std::optional<Map>& header,
             const Callback& callback) {
        GetByArgs(url, args, header, callback);
    }

    // url unchanged without arguments; else url, "?" (or "&" when url has a query already) and the
    // encoded key=value pairs joined by "&".
    std::string BuildRequestUrl(std::string_view url, const std::optional<Map>& args);

    // Drops the requests in flight without calling back; the agent serves no more requests.
    void Dispose() { httpClient.Dispose(); }

    const web::HttpClient& Client() const { return httpClient; }

private:
    enum class Verb { Post, Get };
    // Where the log lines point: a refused status names `status`, any other failure `failure`.
    struct LogUrls {
        std::string status;
        std::string failure;
    };
    void Send(Verb verb, const std::string& url, const LogUrls& logUrls, web::ByteArrayContent* body,
              const web::Headers& headers, const Callback& callback);
    static void Finish(Verb verb, const LogUrls& logUrls, const web::HttpResult& result,
                       const Callback& callback);
    static void Fail(Verb verb, const std::string& logUrl, std::string_view message,
                     const Callback& callback);
    static void Deliver(Verb verb, const std::string& logUrl, const std::vector<std::uint8_t>* body,
                        const Callback& callback);
    static void WarnException(Verb verb, const std::string& logUrl, std::string_view message);
    // A header name as a log line may show it: no line breaks.
    static std::string TextForLog(std::string_view text);
    // The address for the log: the query's values masked.
    std::string LogUrl(std::string_view url, const std::optional<Map>& args);
    void AppendQuery(std::string_view url, const Map& args, bool maskValues);

    web::HttpClient httpClient;
    std::string getUrlBuilder;
};

}  // namespace tessaro::framework::http

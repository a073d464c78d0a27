#include "net/http/HttpAgent.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "core/TextFormat.h"
#include "core/UrlText.h"
#include "platform/engine/Console.h"
#include "platform/engine/MainThread.h"

namespace tessaro::framework::http {

namespace {

// Longer than any request lives; keeps the conversion to milliseconds defined.
constexpr double kMaxTimeOutSecond = 1.0e6;

// Used only when the result brings no error text of its own.
const char* FailureText(web::HttpFailure failure) {
    switch (failure) {
        case web::HttpFailure::TimedOut:
            return "the request timed out";
        case web::HttpFailure::Canceled:
            return "the request was canceled";
        default:
            return "the request failed";
    }
}

}  // namespace

void HttpAgent::SetTimeOutSecond(float t) {
    BINGO_MAIN_THREAD_ONLY("HttpAgent");
    // NaN fails the comparison and so gets the minimum, while infinity is capped at the maximum.
    // Within the limits, 2.5 seconds becomes 2500 ms.
    const double seconds = t > kMinTimeOutSecond ? std::min<double>(t, kMaxTimeOutSecond) : kMinTimeOutSecond;
    httpClient.SetTimeout(std::chrono::milliseconds(std::llround(seconds * 1000.0)));
}

void HttpAgent::PostBytes(const std::string& url, std::vector<std::uint8_t> postData,
                          const std::optional<Map>& header, const Callback& callback) {
    BINGO_MAIN_THREAD_ONLY("HttpAgent");
    web::ByteArrayContent content(std::move(postData));
    try {
        for (const auto& [key, value] : header.value_or(Map{})) {
            if (key == "Content-Type") {
                content.SetMediaType(value);
            } else if (!content.TryAddWithoutValidation(key, value)) {
                // Sent as given, the field would split the request.
                throw std::invalid_argument("a header field that cannot be sent: " + TextForLog(key));
            }
        }
    } catch (const std::exception& error) {
        Fail(Verb::Post, url, error.what(), callback);
        return;
    }
    Send(Verb::Post, url, {url, url}, &content, {}, callback);
}

void HttpAgent::GetByArgs(const std::string& url, const std::optional<Map>& args,
                          const std::optional<Map>& header, const Callback& callback) {
    BINGO_MAIN_THREAD_ONLY("HttpAgent");
    web::Headers headers;
    for (const auto& [key, value] : header.value_or(Map{})) {
        if (!web::Headers::IsValidName(key) || !web::Headers::IsValidValue(value)) {
            Fail(Verb::Get, url, "a header field that cannot be sent: " + TextForLog(key), callback);
            return;
        }
        headers.Add(key, value);
    }
    const std::string reqUrl = BuildRequestUrl(url, args);
    Send(Verb::Get, reqUrl, {LogUrl(url, args), url}, nullptr, headers, callback);
}

std::string HttpAgent::BuildRequestUrl(std::string_view url, const std::optional<Map>& args) {
    if (!args || args->empty()) return std::string(url);
    AppendQuery(url, *args, false);
    return getUrlBuilder;
}

std::string HttpAgent::LogUrl(std::string_view url, const std::optional<Map>& args) {
    if (!args || args->empty()) return std::string(url);
    AppendQuery(url, *args, true);
    return getUrlBuilder;
}

// Leaves its result in `getUrlBuilder`, overwriting the previous one; callers return a copy. For
// "/p?a=1" and the argument b=2 it builds "/p?a=1&b=2", or "/p?a=1&b=***" when masked. Keys stay
// readable in both forms.
void HttpAgent::AppendQuery(std::string_view url, const Map& args, bool maskValues) {
    getUrlBuilder.clear();
    getUrlBuilder += url;
    // A URL that already has a query is extended with '&', since a second '?' would not start a
    // new one.
    getUrlBuilder += url.find('?') == std::string_view::npos ? '?' : '&';
    bool first = true;
    for (const auto& [key, value] : args) {
        if (!first) getUrlBuilder += '&';
        first = false;
        getUrlBuilder += bingo::UrlText::PercentEncode(key);
        getUrlBuilder += '=';
        getUrlBuilder += maskValues ? std::string("***") : bingo::UrlText::PercentEncode(value);
    }
}

void HttpAgent::Send(Verb verb, const std::string& url, const LogUrls& logUrls, web::ByteArrayContent* body,
                     const web::Headers& headers, const Callback& callback) {
    auto done = [verb, logUrls, callback](const web::HttpResult& result) {
        Finish(verb, logUrls, result, callback);
    };
    try {
        if (verb == Verb::Post) {
            httpClient.PostAsync(url, std::move(*body), std::move(done));
        } else {
            httpClient.GetAsync(url, headers, std::move(done));
        }
    } catch (const std::exception& error) {
        Fail(verb, logUrls.failure, error.what(), callback);
    }
}

void HttpAgent::Finish(Verb verb, const LogUrls& logUrls, const web::HttpResult& result,
                       const Callback& callback) {
    // No response means the exchange itself failed; an answer with an error status is handled
    // separately below.
    if (!result.response) {
        Fail(verb, logUrls.failure, result.error.empty() ? FailureText(result.failure) : result.error,
             callback);
        return;
    }
    const web::HttpResponseMessage& response = *result.response;
    if (!response.IsSuccessStatusCode()) {
        const char* line = verb == Verb::Post ? "http post response not success, code:{0}, url:{1}"
                                              : "http get response not success, code:{0}, url:{1}";
        engine::CurrentConsole().Warning(
            bingo::TextFormat::Format(line, response.StatusName(), logUrls.status));
        // The status was logged just above, so this calls `Deliver` directly; `Fail` would add a
        // second warning.
        Deliver(verb, logUrls.failure, nullptr, callback);
        return;
    }
    // The pointer refers into `result`, so the callback must copy the bytes if it needs them after
    // returning. An empty body on success is still a non-null pointer, which tells it apart from a
    // failure.
    Deliver(verb, logUrls.failure, &response.content, callback);
}

void HttpAgent::Fail(Verb verb, const std::string& logUrl, std::string_view message,
                     const Callback& callback) {
    WarnException(verb, logUrl, message);
    Deliver(verb, logUrl, nullptr, callback);
}

void HttpAgent::Deliver(Verb verb, const std::string& logUrl, const std::vector<std::uint8_t>* body,
                        const Callback& callback) {
    // A request without a callback is allowed; its failures are still logged.
    if (!callback) return;
    // Once only: a caller that handled the answer must not then be told it failed.
    try {
        callback(body);
    } catch (const std::exception& error) {
        // Errors from the callback stop here as a warning and do not reach the HTTP client or the
        // code that started the request.
        WarnException(verb, logUrl, error.what());
    } catch (...) {
        WarnException(verb, logUrl, "unknown error");
    }
}

void HttpAgent::WarnException(Verb verb, const std::string& logUrl, std::string_view message) {
    // No stack traces in this build: the POST line keeps its field, empty.
    const std::string line =
        verb == Verb::Post
            ? bingo::TextFormat::Format("http post throw exception:{0}, url:{1} StackTrace: {2}", message,
                                        logUrl, "")
            : bingo::TextFormat::Format("http get throw exception:{0}, url:{1}", message, logUrl);
    engine::CurrentConsole().Warning(line);
}

std::string HttpAgent::TextForLog(std::string_view text) {
    std::string shown;
    for (const char c : text) shown += (c == '\r' || c == '\n' || c == '\0') ? '?' : c;
    return shown;
}

}  // namespace tessaro::framework::http

/*
 * Sorts an address into a remote or a local target, or throws. Text with a leading slash is
 * settled before libcurl sees it; the rest goes through libcurl's URL parser, and the lower-cased
 * scheme then picks the branch. Refusals are std::invalid_argument, while a parser that cannot be
 * allocated gives std::runtime_error.
 */
#include "platform/web/RequestTarget.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <stdexcept>

#include <curl/curl.h>

namespace web {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

// Libcurl allocates the text, so it gets an owner before the copy, which may throw. A missing part
// and a failed lookup both give nullopt, and the caller picks the fallback.
std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* raw = nullptr;
    if (curl_url_get(url, part, &raw, flags) != CURLUE_OK || raw == nullptr) return std::nullopt;
    const std::unique_ptr<char, CurlTextDeleter> owned(raw);
    return std::string(raw);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

[[noreturn]] void Refuse(std::string_view why, std::string_view url) {
    throw std::invalid_argument(std::string(why) + ": " + std::string(url));
}

std::filesystem::path FileUrlPath(CURLU* url, std::string_view text) {
    const std::string host = Lower(Part(url, CURLUPART_HOST).value_or(""));
    if (!host.empty() && host != "localhost") Refuse("a file URL must name this machine", text);
    const auto path = Part(url, CURLUPART_PATH, CURLU_URLDECODE);
    if (!path || path->empty() || path->find('\0') != std::string::npos)
        Refuse("not a usable file URL", text);
    return std::filesystem::path(*path);
}

}  // namespace

RequestTarget RequestTarget::Parse(std::string_view url) {
    if (url.empty()) Refuse("empty URL", url);
    // The parser below reads a C string and would stop at the NUL, judging a shorter address than
    // the one kept.
    if (url.find('\0') != std::string_view::npos) Refuse("a URL cannot hold a NUL byte", "(binary text)");
    if (url.front() == '/')
        return RequestTarget(Kind::LocalFile, std::string(url), std::filesystem::path(url));

    const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) throw std::runtime_error("out of memory parsing a URL");
    const std::string text(url);
    // The flag lets schemes unknown to libcurl parse, so they reach the refusal at the end that
    // names the served ones.
    if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        Refuse("not a valid URL", url);
    }
    const std::string scheme = Lower(Part(parsed.get(), CURLUPART_SCHEME).value_or(""));
    if (scheme == "http" || scheme == "https") {
        const std::string origin = scheme + "://" + Lower(Part(parsed.get(), CURLUPART_HOST).value_or("")) +
                                   ":" + Part(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT).value_or("");
        const std::string logText = origin + Part(parsed.get(), CURLUPART_PATH).value_or("");
        return RequestTarget(Kind::Remote, text, {}, scheme == "https", origin, logText);
    }
    if (scheme == "file") return RequestTarget(Kind::LocalFile, text, FileUrlPath(parsed.get(), url));
    Refuse("only http, https and file URLs are served", url);
}

}  // namespace web

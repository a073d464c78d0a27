#include "platform/web/CurlTransfer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "platform/engine/Blanks.h"
#include "platform/web/Request.h"

namespace web {

namespace {

// "HTTP/1.1 404 Not Found" gives "Not Found".
std::string ReasonPhrase(std::string_view statusLine) {
    // The phrase starts after the second space; "HTTP/2 200" has just one and gives an empty
    // phrase.
    const auto code = statusLine.find(' ');
    if (code == std::string_view::npos) return {};
    const auto reason = statusLine.find(' ', code + 1);
    if (reason == std::string_view::npos) return {};
    return std::string(engine::TrimBlanks(statusLine.substr(reason + 1)));
}

// "HTTP/1.1 404 Not Found" gives 404; 0 for a line without a readable code.
int StatusCode(std::string_view statusLine) {
    const auto code = statusLine.find(' ');
    if (code == std::string_view::npos) return 0;
    // The substring holds at most three characters and may be empty, which from_chars reports as
    // an error. The check on the end pointer turns down partly numeric codes: "4x4" stops after
    // the first 4 and gives 0.
    const std::string_view digits = statusLine.substr(code + 1, 3);
    int status = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), status);
    return error == std::errc() && end == digits.data() + digits.size() ? status : 0;
}

// The scheme of an absolute "Location", lower case; none for a relative one or one that names no
// readable scheme (RFC 3986: a letter, then letters, digits, '+', '-', '.').
std::optional<std::string> SchemeOf(std::string_view location) {
    constexpr std::size_t kLongestShown = 32;
    const std::size_t colon = location.find(':');
    if (colon == 0 || colon == std::string_view::npos || colon > kLongestShown) return std::nullopt;
    std::string scheme;
    for (const char c : location.substr(0, colon)) {
        const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
        const bool other =
            std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
        if (!letter && (scheme.empty() || !other)) return std::nullopt;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

long Milliseconds(std::chrono::milliseconds value) { return static_cast<long>(value.count()); }

// Percent-encoding for a form field; libcurl would take a length of zero as "up to the NUL".
std::string Escape(CURL* easy, std::string_view text) {
    if (text.empty()) return {};
    // The explicit length keeps NUL bytes of a value: the three bytes a, NUL, b become "a%00b".
    // The result belongs to libcurl's allocator, so it is copied and then released with curl_free.
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr) throw std::runtime_error("out of memory encoding a form");
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

}  // namespace

CurlTransfer::CurlTransfer(const Request& request, std::size_t maxBodySize, std::vector<std::uint8_t> buffer)
    : origin_(request.Target().Origin()), inbox_(maxBodySize, std::move(buffer)) {
    easy_ = curl_easy_init();
    if (easy_ == nullptr) throw std::runtime_error("libcurl could not make a transfer");
    // A constructor that throws gets no destructor call, so the handle and whatever list or form
    // was built so far are freed here. The pointers not yet set are null, which both free
    // functions accept.
    try {
        Configure(request);
    } catch (...) {
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headerList_);
        curl_mime_free(mime_);
        throw;
    }
}

CurlTransfer::~CurlTransfer() {
    // The handle still refers to the header list and the form, so it goes first.
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headerList_);
    curl_mime_free(mime_);
}

// curl_easy_setopt is variadic and reads the argument with the type the option expects, with no
// conversion. The deduced type is passed on as it is, so callers must give exactly that type: 1L
// and not 1, or a curl_off_t for the options ending in LARGE. A refusal throws, and the
// constructor cleans up.
template <class Value>
void CurlTransfer::Set(CURLoption option, Value value) {
    if (const CURLcode code = curl_easy_setopt(easy_, option, value); code != CURLE_OK) {
        throw std::runtime_error(std::string("libcurl refused an option: ") + curl_easy_strerror(code));
    }
}

void CurlTransfer::Configure(const Request& request) {
    Set(CURLOPT_URL, request.Url().c_str());
    // Lets code that holds just the easy handle, such as one from CurlMulti::TakeDone, find its
    // transfer through CURLINFO_PRIVATE.
    Set(CURLOPT_PRIVATE, static_cast<void*>(this));
    Set(CURLOPT_ERRORBUFFER, errorBuffer_);
    // Without this libcurl may use signals for time-outs, which does not suit a process with
    // several threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_BUFFERSIZE, 256L * 1024L);  // a large body arrives in fewer, larger pieces per frame
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure fetch stays secure: a redirect from https to http is refused.
    Set(CURLOPT_REDIR_PROTOCOLS_STR, request.Target().IsSecure() ? "https" : "http,https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect ends the transfer with an error.
    Set(CURLOPT_MAXREDIRS, 5L);
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 asks for a certificate that names the host; the option above checks the chain
    // that signed it.
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    Set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.ConnectTimeout()));
    // This limit includes the connection phase, so it may also be the one that ends a slow
    // connect.
    Set(CURLOPT_TIMEOUT_MS, Milliseconds(request.Timeout()));
    // A HEAD answer announces the length of a body it does not carry: only real bodies meet the cap.
    if (request.GetMethod() != Method::Head) {
        // A cap above the largest curl_off_t, such as the largest 64-bit size_t, would turn
        // negative in the cast, so it is clamped first. The option acts on an announced length; a
        // body that proves too large while arriving is refused in OnBody.
        constexpr auto kLargest = static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max());
        Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min(inbox_.MaxBodySize(), kLargest)));
    }
    Set(CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    Set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    Set(CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    Set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    switch (request.GetMethod()) {
        case Method::Get:
            Set(CURLOPT_HTTPGET, 1L);
            break;
        case Method::Head:
            Set(CURLOPT_NOBODY, 1L);
            break;
        case Method::Post:
            ConfigureBody(request);
            break;
    }
    ConfigureHeaders(request);
}

void CurlTransfer::ConfigureHeaders(const Request& request) {
    const auto append = [this](const std::string& line) {
        // On failure curl_slist_append returns null and leaves the old list as it was. Storing the
        // result only after the check keeps that list in headerList_, where the constructor's
        // clean-up finds it.
        curl_slist* grown = curl_slist_append(headerList_, line.c_str());
        if (grown == nullptr) throw std::runtime_error("out of memory building request headers");
        headerList_ = grown;
    };
    const Headers& headers = request.RequestHeaders();
    for (const auto& [name, value] : headers.Entries()) {
        // libcurl computes the length from the body; a stale one from the caller would break the request.
        if (Headers::NamesEqual(name, "Content-Length")) continue;
        // "Name;" is libcurl's way to send a field with an empty value.
        append(value.empty() ? name + ";" : name + ": " + value);
    }
    // libcurl labels a form itself, and a multipart type needs the boundary that libcurl chooses.
    // A raw body would be labelled as a URL-encoded form by default, hence the explicit type when
    // the caller names none.
    const bool rawBody = request.GetMethod() == Method::Post && request.Form().empty();
    if (rawBody && !headers.Has("Content-Type")) append("Content-Type: application/octet-stream");
    // No "Expect: 100-continue" round trip before a larger body.
    if (!headers.Has("Expect")) append("Expect:");
    Set(CURLOPT_HTTPHEADER, headerList_);
}

void CurlTransfer::ConfigureBody(const Request& request) {
    Set(CURLOPT_POST, 1L);
    // Request refuses to fill both a form and a body, so taking the form first drops nothing.
    if (!request.Form().empty()) {
        ConfigureForm(request);
        return;
    }
    const auto& body = request.Body();
    // Without a size libcurl would measure the body up to its first NUL. An empty body passes ""
    // because a null pointer would make libcurl ask its read callback for the data. The bytes are
    // not copied.
    Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    Set(CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
}

void CurlTransfer::ConfigureForm(const Request& request) {
    const auto& form = request.Form();
    // One part with a file name, even an empty one, makes the whole form multipart; plain fields
    // alone are URL-encoded, as in "a=1&b=x%20y".
    const bool multipart =
        std::any_of(form.begin(), form.end(), [](const FormPart& part) { return part.fileName; });
    if (!multipart) {
        for (const FormPart& field : form) {
            const std::string_view value(reinterpret_cast<const char*>(field.data.data()), field.data.size());
            // A field adds at least "=", so the string is empty just before the first one, even
            // when names and values are empty.
            if (!urlEncodedForm_.empty()) urlEncodedForm_ += '&';
            urlEncodedForm_ += Escape(easy_, field.name) + "=" + Escape(easy_, value);
        }
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(urlEncodedForm_.size()));
        Set(CURLOPT_POSTFIELDS, urlEncodedForm_.c_str());
        return;
    }
    mime_ = curl_mime_init(easy_);
    if (mime_ == nullptr) throw std::runtime_error("out of memory building a form");
    for (const FormPart& part : form) {
        curl_mimepart* added = curl_mime_addpart(mime_);
        if (added == nullptr) throw std::runtime_error("out of memory building a form");
        curl_mime_name(added, part.name.c_str());
        // libcurl takes a null pointer as a request to drop the part's content, so an empty part
        // passes a real pointer with length zero. The bytes are copied into the part, which mime_
        // owns.
        const char* bytes = part.data.empty() ? "" : reinterpret_cast<const char*>(part.data.data());
        curl_mime_data(added, bytes, part.data.size());
        if (part.fileName) {
            curl_mime_filename(added, part.fileName->c_str());
            curl_mime_type(added, part.mimeType.c_str());
        }
    }
    Set(CURLOPT_MIMEPOST, mime_);
}

std::size_t CurlTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    const std::size_t bytes = size * count;
    // Zero makes libcurl end the transfer with a write error.
    return static_cast<CurlTransfer*>(self)->inbox_.AddBody(data, bytes) ? bytes : 0;
}

std::size_t CurlTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& inbox = static_cast<CurlTransfer*>(self)->inbox_;
    const std::size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        inbox.BeginHead(StatusCode(line), ReasonPhrase(engine::TrimBlanks(line)));
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        inbox.AddHeader(std::string(engine::TrimBlanks(line.substr(0, colon))),
                        std::string(engine::TrimBlanks(line.substr(colon + 1))));
    }
    return bytes;
}

void CurlTransfer::Publish() {
    // Without a new head the last one stays in place.
    if (auto head = inbox_.TakeHead()) head_ = std::move(*head);
    inbox_.Publish();
}

std::optional<Response> CurlTransfer::Head() const {
    // Zero stands for "no head yet"; a status line without a readable code gives zero as well.
    if (head_.status == 0) return std::nullopt;
    Response head;
    head.statusCode = head_.status;
    head.statusMessage = head_.message;
    head.headers = head_.headers;
    return head;
}

// libcurl ends a transfer whose redirect leads outside the allowed schemes (another scheme, or
// https to http) as an unsupported protocol, with the redirect's head as the last one received.
std::optional<std::string> CurlTransfer::RefusedRedirectScheme(CURLcode result) const {
    if (result != CURLE_UNSUPPORTED_PROTOCOL || head_.status < 300 || head_.status > 399) return std::nullopt;
    const std::optional<std::string> location = head_.headers.Get("Location");
    return location ? SchemeOf(*location) : std::nullopt;
}

CurlTransfer::Outcome CurlTransfer::Finish(CURLcode result) {
    Publish();
    Outcome outcome;
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        Response response;
        response.statusCode = static_cast<int>(status);
        response.statusMessage = std::move(head_.message);
        response.headers = std::move(head_.headers);
        response.data = inbox_.TakeBody();
        outcome.state = RequestState::Finished;
        outcome.response = std::move(response);
        return outcome;
    }
    outcome.partial = inbox_.TakeBody();
    outcome.head = Head();
    const std::string detail = errorBuffer_[0] != '\0' ? errorBuffer_ : curl_easy_strerror(result);
    if (auto scheme = RefusedRedirectScheme(result)) {
        outcome.state = RequestState::Error;
        outcome.error = "a redirect to a " + *scheme + ": address was refused";
        outcome.refusedRedirectScheme = std::move(scheme);
    } else if (inbox_.OverCap() || result == CURLE_FILESIZE_EXCEEDED) {
        outcome.state = RequestState::Error;
        outcome.error =
            "the body is larger than the cap of " + std::to_string(inbox_.MaxBodySize()) + " bytes";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        curl_off_t connectedAfter = 0;
        curl_easy_getinfo(easy_, CURLINFO_CONNECT_TIME_T, &connectedAfter);
        outcome.state = connectedAfter == 0 ? RequestState::ConnectionTimedOut : RequestState::TimedOut;
        outcome.error = detail;
    } else {
        outcome.state = RequestState::Error;
        outcome.error = detail;
    }
    return outcome;
}

}  // namespace web

#include "devserver/DevServer.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

#include <sys/socket.h>

#include "devserver/ConnectionDropper.h"
#include "devserver/RangeFault.h"

namespace bingo::devserver {

namespace {

constexpr const char* kHost = "127.0.0.1";
// The server library listens with a queue of 5; a burst of connections beyond it would wait for the
// client's retransmits (seconds). The kernel caps this at its own maximum.
constexpr int kListenBacklog = 4096;
// How long the listening thread may take to start its loop.
constexpr std::chrono::seconds kStartBound{10};
// Answered by the server library alone: neither recorded nor faulted.
constexpr const char* kWarmUpPath = "/.devserver/warm-up";

// The server library builds some tables on first use (the set of request methods it accepts among
// them) inside whichever worker thread first needs them, behind a check that the race detector
// cannot see in the uninstrumented library: a second worker reading a table that a first, still
// busy one had made looked like a race. A plain, a ranged and a form request, served while nothing
// else is, have them made before two workers can meet them, and the answers that follow order their
// making before every later request. A warm-up that fails changes nothing else.
void WarmUp(int port) {
    httplib::Client client(kHost, port);
    client.Get(kWarmUpPath);
    client.Get(kWarmUpPath, {{"Range", "bytes=0-0"}});
    client.Post(kWarmUpPath, httplib::MultipartFormDataItems{{"part", "x", "part.txt", "text/plain"}});
}

// In one read of the file's size: a character at a time, a large file took longer than its transfer.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (!in || error) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool HasNoBody(int status) { return (status >= 100 && status < 200) || status == 204 || status == 304; }

// Hands the answer's body out through a provider, so that the server library still applies byte
// ranges while the planned cut and corruption act on what goes out.
void ApplyBodyFault(httplib::Response& response, const Fault& fault) {
    auto body = std::make_shared<std::string>(std::move(response.body));
    response.body.clear();
    const std::string type = response.get_header_value("Content-Type");
    response.headers.erase("Content-Type");
    if (fault.corruptAt && *fault.corruptAt < body->size())
        (*body)[*fault.corruptAt] ^= static_cast<char>(0xFF);
    auto sent = std::make_shared<std::size_t>(0);
    const std::optional<std::size_t> cutAfter = fault.cutAfter;
    response.set_content_provider(
        body->size(), type.empty() ? "application/octet-stream" : type,
        [body, sent, cutAfter](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            std::size_t allowed = length;
            if (cutAfter) allowed = *sent >= *cutAfter ? 0 : std::min(length, *cutAfter - *sent);
            if (allowed > 0) {
                sink.write(body->data() + offset, allowed);
                *sent += allowed;
            }
            return allowed == length;  // false ends the answer and closes the connection
        });
}

std::optional<unsigned long long> Number(std::string_view text) {
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The server library echoes the requested last byte in "Content-Range" even past the end; the body it
// sends is right, so the header is rebuilt from the body's length.
void FixContentRange(httplib::Response& response) {
    const std::string range = response.get_header_value("Content-Range");
    const auto dash = range.find('-');
    const auto slash = range.find('/');
    if (!range.starts_with("bytes ") || dash == std::string::npos || slash == std::string::npos) return;
    const std::string total = range.substr(slash + 1);
    if (response.status == 416) {
        response.headers.erase("Content-Range");
        response.set_header("Content-Range", "bytes */" + total);
        return;
    }
    const auto first = Number(std::string_view(range).substr(6, dash - 6));
    const auto length = Number(response.get_header_value("Content-Length"));
    if (!first || !length || *length == 0) return;
    response.headers.erase("Content-Range");
    response.set_header("Content-Range", "bytes " + std::to_string(*first) + "-" +
                                             std::to_string(*first + *length - 1) + "/" + total);
}

}  // namespace

DevServer::DevServer(std::filesystem::path contentRoot)
    : content_(std::move(contentRoot)), server_(std::make_unique<httplib::Server>()) {
    // One answer per connection: idle keep-alive connections would hold up `Stop` for seconds.
    server_->set_keep_alive_max_count(1);
    server_->set_post_routing_handler([](const auto&, auto& response) { FixContentRange(response); });
    server_->set_socket_options([this](int socket) {
        httplib::default_socket_options(socket);
        listenSocket_ = socket;
    });
}

DevServer::~DevServer() { Stop(); }

void DevServer::Get(const std::string& pattern, Handler handler) {
    if (IsRunning()) throw std::logic_error("routes are added before the server starts");
    server_->Get(pattern, WithFaults(std::move(handler)));
}

void DevServer::Post(const std::string& pattern, Handler handler) {
    if (IsRunning()) throw std::logic_error("routes are added before the server starts");
    server_->Post(pattern, WithFaults(std::move(handler)));
}

void DevServer::Start(int port) {
    if (IsRunning()) throw std::logic_error("the development server is already running");
    const auto warm = [](const auto&, auto& response) { response.set_content("warm", "text/plain"); };
    server_->Get(kWarmUpPath, warm);
    server_->Post(kWarmUpPath, warm);
    // The content folder and a recorded 404 for any other POST come after the routes added before.
    server_->Get(
        ".*", WithFaults([this](const auto& request, auto& response) { ServeContent(request, response); }));
    server_->Post(".*", WithFaults([](const auto&, auto& response) { response.status = 404; }));

    port_ = port == 0 ? server_->bind_to_any_port(kHost) : (server_->bind_to_port(kHost, port) ? port : -1);
    if (port_ <= 0) throw std::runtime_error("the development server cannot listen on " + std::string(kHost));
    // Listening again on the bound socket only enlarges its queue.
    if (::listen(listenSocket_, kListenBacklog) != 0)
        throw std::runtime_error("the development server cannot enlarge its listen queue");
    {
        const engine::MutexLock lock(stopMutex_);
        stopping_ = false;
    }
    listenerEnded_.store(false);
    listener_ = std::thread([this] {
        server_->listen_after_bind();
        listenerEnded_.store(true);
    });
    // A stop before the library marks itself running would be lost; wait for it (a few ms), but not
    // for a loop that ended at once or never started.
    const auto deadline = std::chrono::steady_clock::now() + kStartBound;
    while (!server_->is_running()) {
        if (listenerEnded_.load() || std::chrono::steady_clock::now() >= deadline) {
            AbandonStart();
            throw std::runtime_error("the development server did not start listening on " + BaseUrl());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    WarmUp(port_);
}

void DevServer::AbandonStart() {
    // A stop reaches only a running loop: repeat it until the thread is out.
    while (!listenerEnded_.load()) {
        server_->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    listener_.join();
}

void DevServer::Stop() {
    if (!IsRunning()) return;
    {
        const engine::MutexLock lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    server_->stop();
    listener_.join();
}

std::string DevServer::BaseUrl() const {
    return std::string("http://") + kHost + ":" + std::to_string(port_);
}

std::string DevServer::Url(std::string_view path) const { return BaseUrl() + std::string(path); }

bool DevServer::Wait(std::chrono::milliseconds delay) {
    const auto until = std::chrono::steady_clock::now() + delay;
    engine::MutexLock lock(stopMutex_);
    while (!stopping_) {
        if (stopSignal_.wait_until(lock, until) == std::cv_status::timeout) return !stopping_;
    }
    return false;
}

DevServer::Handler DevServer::WithFaults(Handler inner) {
    return [this, inner = std::move(inner)](const httplib::Request& request, httplib::Response& response) {
        requests_.Record(request);
        const std::optional<Fault> fault = faults_.Take(request.path);
        if (fault && fault->delay.count() > 0 && !Wait(fault->delay)) {
            ConnectionDropper::Drop(request.local_port, request.remote_port);
            return;
        }
        if (fault && fault->drop) {
            ConnectionDropper::Drop(request.local_port, request.remote_port);
            response.status = 500;  // never reaches the client
            return;
        }
        if (fault && fault->status) {
            RangeFault::Ignore(request);  // an error page is sent whole, whatever range was asked for
            response.status = *fault->status;
            if (!HasNoBody(*fault->status) && fault->page) {
                response.set_content(*fault->page, "text/html");
            } else if (!HasNoBody(*fault->status)) {
                response.set_content("planned failure " + std::to_string(*fault->status), "text/plain");
            }
            return;
        }
        if (fault && fault->ignoreRange) RangeFault::Ignore(request);
        inner(request, response);
        if (fault && fault->mislabelRange) RangeFault::Mislabel(request, response);
        if (fault && fault->TouchesBody() && !response.body.empty()) ApplyBodyFault(response, *fault);
    };
}

void DevServer::ServeContent(const httplib::Request& request, httplib::Response& response) const {
    const auto file = content_.Resolve(request.path);
    if (!file) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
    }
    // A HEAD answer carries the length only: the file is not read for it.
    std::error_code error;
    if (const auto size = std::filesystem::file_size(*file, error); request.method == "HEAD" && !error) {
        response.set_header("Content-Type", ContentFolder::ContentTypeOf(*file));
        response.set_header("Content-Length", std::to_string(size));
        return;
    }
    response.set_content(ReadFile(*file), ContentFolder::ContentTypeOf(*file));
}

}  // namespace bingo::devserver

#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include <httplib.h>

#include "devserver/ContentFolder.h"
#include "devserver/FaultPlan.h"
#include "devserver/RequestLog.h"
#include "platform/engine/Mutex.h"

namespace bingo::devserver {

// The development server: stands in for the outside servers on 127.0.0.1. It publishes a content
// folder (GET and HEAD, with byte ranges), answers the routes added to it, records every request it
// receives, and fails on purpose as its fault plan says. Runs on threads of its own; tests start it
// on port 0 in their own process.
class DevServer {
public:
    using Handler = httplib::Server::Handler;

    explicit DevServer(std::filesystem::path contentRoot);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Routes answer before the content folder, in the order added; add them before `Start`
    // (std::logic_error after). Patterns are regular expressions over the path; the fault plan and
    // the request log apply to them as to the content.
    void Get(const std::string& pattern, Handler handler);
    void Post(const std::string& pattern, Handler handler);

    // Listens on 127.0.0.1 at `port`, 0 for a free one, and answers a few requests of its own (not
    // recorded) before it returns. Throws std::runtime_error when it cannot listen.
    void Start(int port = 0);
    // Stops listening, cuts short every planned delay and waits for the server's threads.
    void Stop();
    bool IsRunning() const { return listener_.joinable(); }

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT".
    std::string BaseUrl() const;
    // BaseUrl() followed by `path` ("/vantor/a.json").
    std::string Url(std::string_view path) const;
    const std::filesystem::path& ContentRoot() const { return content_.Root(); }

    FaultPlan& Faults() { return faults_; }
    RequestLog& Requests() { return requests_; }

private:
    Handler WithFaults(Handler inner);
    void ServeContent(const httplib::Request& request, httplib::Response& response) const;
    // Ends the listening thread of a start that failed.
    void AbandonStart();
    // Waits out a planned delay; false when the server stops meanwhile.
    bool Wait(std::chrono::milliseconds delay);

    ContentFolder content_;
    FaultPlan faults_;
    RequestLog requests_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    std::atomic<bool> listenerEnded_{false};
    int port_ = 0;
    int listenSocket_ = -1;  // the socket the library last made for listening

    engine::Mutex stopMutex_;
    engine::ConditionVariable stopSignal_;
    bool stopping_ BINGO_GUARDED_BY(stopMutex_) = false;
};

}  // namespace bingo::devserver

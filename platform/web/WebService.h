#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineService.h"
#include "platform/web/BufferPool.h"

namespace web {

class Request;
class WebIoThread;

// The web layer of one engine: it owns every request in flight. Bytes move on a web I/O thread of
// its own (started with the first remote request), through the libcurl multi interface; what
// arrived, every state change and every finished callback reach the requests on the main thread, in
// the engine's frame pump. Connections are capped per origin and in all; the requests beyond wait in
// the order they were sent.
class WebService final : public engine::EngineService {
public:
    static constexpr std::size_t kDefaultMaxBodySize = 256 * 1024 * 1024;
    static constexpr std::size_t kDefaultMaxConnectionsPerOrigin = 6;
    static constexpr std::size_t kDefaultMaxConnections = 64;

    explicit WebService(engine::Engine& engine);
    // Requests still in flight end as Aborted, without callbacks; the I/O thread is joined first.
    ~WebService() override;

    static WebService& Of(engine::Engine& engine) { return engine.Service<WebService>(); }
    // The service of the running engine.
    static WebService& Current() { return Of(engine::Engine::Current()); }

    // One step: delivers the callbacks of aborted requests, starts the queued ones (local files are
    // answered here), moves the transfers and completes those that ended. The engine runs it at the
    // start of every frame.
    void Pump();
    // The library's global shutdown: aborts every request in flight (their callbacks come at the next
    // pump) and joins the I/O thread. New requests may follow.
    void Shutdown();
    // Blocks until bytes arrived or a transfer ended, or `timeout` passes; at once when nothing is on
    // the wire or something waits for the next pump. For loops that wait on the network between
    // frames without spinning.
    void WaitForActivity(std::chrono::milliseconds timeout);

    // Requests sent and not yet ended.
    std::size_t ActiveCount() const { return queued_.size() + running_.size(); }

    // The largest body a request accepts unless it sets its own cap.
    void SetMaxBodySize(std::size_t bytes) { maxBodySize_ = bytes; }
    std::size_t MaxBodySize() const { return maxBodySize_; }

    // How many connections are open at once, to one origin and in all (std::invalid_argument for 0).
    // Lowering them closes nothing: new connections wait until enough have closed.
    void SetMaxConnections(std::size_t perOrigin, std::size_t total);
    std::size_t MaxConnectionsPerOrigin() const { return maxPerOrigin_; }
    std::size_t MaxConnections() const { return maxConnections_; }

    // Where finished bodies go back once read, for the next transfers to reuse.
    BufferPool& Buffers() { return buffers_; }

private:
    friend class Request;

    void Enqueue(std::shared_ptr<Request> request);
    void Cancel(Request& request);
    void Start(const std::shared_ptr<Request>& request);
    void AnswerLocally(Request& request);
    void CompleteTransfers();
    void Detach(Request& request);
    void Notify(const std::vector<std::shared_ptr<Request>>& ended);
    std::size_t CapFor(const Request& request) const;
    WebIoThread& Io();

    engine::Engine& engine_;
    engine::Engine::FramePumpId pump_ = 0;
    std::unique_ptr<WebIoThread> io_;
    BufferPool buffers_;
    std::size_t maxBodySize_ = kDefaultMaxBodySize;
    std::size_t maxPerOrigin_ = kDefaultMaxConnectionsPerOrigin;
    std::size_t maxConnections_ = kDefaultMaxConnections;
    std::vector<std::shared_ptr<Request>> queued_;
    std::vector<std::shared_ptr<Request>> running_;
    std::vector<std::shared_ptr<Request>> abortedToNotify_;
};

}  // namespace web

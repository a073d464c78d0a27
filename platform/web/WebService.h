#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineService.h"
#include "platform/web/BufferPool.h"

namespace web {

class CurlMulti;
class Request;

// The web layer of one engine: it owns every request in flight and moves them once per frame, in the
// engine's frame pump on the main thread, through the libcurl multi interface. It starts no thread.
// Finished callbacks run inside the pump.
class WebService final : public engine::EngineService {
public:
    static constexpr std::size_t kDefaultMaxBodySize = 256 * 1024 * 1024;

    explicit WebService(engine::Engine& engine);
    // Requests still in flight end as Aborted, without callbacks.
    ~WebService() override;

    static WebService& Of(engine::Engine& engine) { return engine.Service<WebService>(); }
    // The service of the running engine.
    static WebService& Current() { return Of(engine::Engine::Current()); }

    // One step: delivers the callbacks of aborted requests, starts the queued ones (local files are
    // answered here), moves the transfers and completes those that ended. The engine runs it at the
    // start of every frame.
    void Pump();
    // The library's global shutdown: aborts every request in flight. New requests may follow.
    void Shutdown();
    // Blocks until a transfer's socket is ready or `timeout` passes; at once when nothing is on the
    // wire. For loops that wait on the network between frames without spinning.
    void WaitForActivity(std::chrono::milliseconds timeout);

    // Requests sent and not yet ended.
    std::size_t ActiveCount() const { return queued_.size() + running_.size(); }

    // The largest body a request accepts unless it sets its own cap.
    void SetMaxBodySize(std::size_t bytes) { maxBodySize_ = bytes; }
    std::size_t MaxBodySize() const { return maxBodySize_; }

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
    void Notify(std::vector<std::shared_ptr<Request>> ended);
    std::size_t CapFor(const Request& request) const;

    engine::Engine& engine_;
    engine::Engine::FramePumpId pump_ = 0;
    std::unique_ptr<CurlMulti> multi_;
    BufferPool buffers_;
    std::size_t maxBodySize_ = kDefaultMaxBodySize;
    std::vector<std::shared_ptr<Request>> queued_;
    std::vector<std::shared_ptr<Request>> running_;
    std::vector<std::shared_ptr<Request>> abortedToNotify_;
};

}  // namespace web

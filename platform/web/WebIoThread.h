#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "platform/engine/Mutex.h"
#include "platform/web/ConnectionQueue.h"
#include "platform/web/CurlMulti.h"

namespace web {

class CurlTransfer;

// The thread that runs the libcurl multi handle of one web service, so that bytes keep moving
// between frames. The main thread hands transfers over and takes back those that ended, in the order
// they ended; what arrives meanwhile goes into each transfer's inbox. Only connections within the
// caps are opened; the other transfers wait in order. Internal to the web layer.
class WebIoThread {
public:
    struct Ended {
        std::shared_ptr<CurlTransfer> transfer;
        CURLcode result;
    };

    WebIoThread(std::size_t perOrigin, std::size_t total);
    // Stops and joins the thread; transfers still on it are dropped without ending.
    ~WebIoThread();
    WebIoThread(const WebIoThread&) = delete;
    WebIoThread& operator=(const WebIoThread&) = delete;

    // --- Main thread --------------------------------------------------------------------------------
    void Start(std::shared_ptr<CurlTransfer> transfer);
    // The transfer stops and is never reported as ended.
    void Cancel(const std::shared_ptr<CurlTransfer>& transfer);
    void SetLimits(std::size_t perOrigin, std::size_t total);
    // The transfers that ended since the last call, in the order they ended; clears the news.
    std::vector<Ended> TakeEnded();
    // Blocks until something arrived since the last `TakeEnded`, or `timeout` passes.
    void WaitForNews(std::chrono::milliseconds timeout);

private:
    using Queue = ConnectionQueue<std::shared_ptr<CurlTransfer>>;

    void Run();
    // Applies what the main thread asked for; false once it asked to stop.
    bool TakeCommands();
    void OpenStartable(std::vector<Ended>& ended);
    void CollectEnded(std::vector<Ended>& ended);
    void EndAllOpen(std::vector<Ended>& ended);
    // Tells the main thread about what ended and what arrived.
    void Report(std::vector<Ended> ended);
    void DropAll();

    CurlMulti multi_;

    engine::Mutex mutex_;
    engine::ConditionVariable newsSignal_;
    bool stopping_ BINGO_GUARDED_BY(mutex_) = false;
    bool hasNews_ BINGO_GUARDED_BY(mutex_) = false;
    std::vector<std::shared_ptr<CurlTransfer>> toStart_ BINGO_GUARDED_BY(mutex_);
    std::vector<std::shared_ptr<CurlTransfer>> toCancel_ BINGO_GUARDED_BY(mutex_);
    std::size_t perOrigin_ BINGO_GUARDED_BY(mutex_);
    std::size_t total_ BINGO_GUARDED_BY(mutex_);
    std::vector<Ended> ended_ BINGO_GUARDED_BY(mutex_);

    // The I/O thread's own.
    Queue queue_;
    std::vector<std::shared_ptr<CurlTransfer>> open_;

    std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace web

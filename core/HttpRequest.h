#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoroutineMgr.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tracked.h"

namespace web {
class Request;
class WebRequest;
}  // namespace web

namespace bingo {

// A frame-driven GET of one remote (or shipped local) file into memory. The owner starts a fetch with
// `Load` and calls `Update` from its own per-frame step. A fetch makes at most two attempts, waits
// more than half a second of frame time after each failed one, and reports exactly once per accepted
// `Load`: with the body, or with null once both attempts failed. One fetch at a time; a `Load` while
// one runs is ignored. The attempts run as routines on `CoroutineMgr`. Main thread only.
//
// The body handed to the callback is valid only while the callback runs; a receiver that keeps it
// copies it. The callback may call `Load` again, and may destroy this object (the body stays valid
// until the callback returns).
class HttpRequest {
public:
    // Null: the fetch failed. An empty vector is an empty body.
    using Callback = std::function<void(const std::vector<std::uint8_t>* body)>;

    // Values of the fetch's state.
    enum : std::uint8_t {
        kIdle = 0,
        kStart = 1,
        kRunning = 2,
        kAttemptOver = 3,
        kGiveUp = 5,
        kWait = 6,
    };

    static constexpr float DELAYTIME = 0.5f;
    static constexpr double kPollSeconds = 0.1;
    static constexpr std::chrono::milliseconds kRequestTimeout{10'000};

    HttpRequest() = default;
    // Stops the running attempt and its request; never calls back.
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Starts a fetch when idle (the first attempt starts inside this call); ignored otherwise.
    // `isJson` is kept and changes nothing.
    void Load(std::string url, Callback callback, bool isJson);
    // One step of the fetch; the owner calls it once per frame.
    void Update();
    // Lets go of the running attempt's request, which then ends as a failed attempt. Never calls back.
    void Dispose();
    // Ends the fetch at once with a null report.
    void FailCallback();

    const std::string& GetCurrentUrl() const { return CurrentUrl; }
    std::uint8_t GetLoadState() const { return loadState; }
    std::uint8_t GetRetryCount() const { return retryCount; }
    std::uint8_t GetRetryAllCount() const { return retryAllCount; }
    float GetTotalDelayTime() const { return totalDelayTime; }
    bool IsDownloadJson() const { return isDownloadJson; }
    // The body while the callback runs; null at all other times.
    const std::vector<std::uint8_t>* GetData() const { return Data; }
    // True (the default): the HTTP client library; false: the engine's web request.
    bool UseClientPath() const { return useClientPath; }
    void SetUseClientPath(bool clientPath) { useClientPath = clientPath; }
    // The time-out of each attempt is 10,000 ms; tests shorten it to see a time-out quickly.
    void SetRequestTimeoutForTesting(std::chrono::milliseconds timeout) { requestTimeout_ = timeout; }

private:
    engine::Routine StartDownClient(std::uint64_t attempt);
    engine::Routine StartDown(std::uint64_t attempt);
    void StartAttempt();
    // A routine's verdict counts only for the attempt it belongs to, while that attempt still runs.
    bool IsCurrent(std::uint64_t attempt) const { return attempt == attemptId_ && loadState == kRunning; }
    void FailAttempt();
    void SuccessCallBack(std::vector<std::uint8_t> body, bool clientPath);
    void Report(const std::vector<std::uint8_t>* body);

    std::string CurrentUrl;
    std::shared_ptr<web::Request> req;
    std::shared_ptr<web::WebRequest> webReq;
    std::uint8_t retryCount = 0;
    std::uint8_t retryAllCount = 2;
    std::uint8_t loadState = kIdle;
    // Points at the body that `SuccessCallBack` holds while the callback runs.
    const std::vector<std::uint8_t>* Data = nullptr;
    Callback callBackHandle;
    bool isDownloadJson = false;
    float totalDelayTime = 0.0f;
    bool useClientPath = true;

    std::chrono::milliseconds requestTimeout_ = kRequestTimeout;
    engine::Weak<CoroutineMgr> host_;
    engine::RoutineHandle attemptRoutine_;
    std::uint64_t attemptId_ = 0;
    // Lets code that runs after the callback tell whether the callback destroyed this object.
    engine::Tracked life_;
};

}  // namespace bingo

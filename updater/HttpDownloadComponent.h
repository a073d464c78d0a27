#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace bingo {

// Downloads one URL into a partial file under "g_caches/" and moves it to its final path once it is
// whole and, when a digest is expected, has that MD5. A partial file left by a failed attempt, call
// or process is resumed with a ranged request; an answer that does not continue it exactly (an error
// page, a server that ignores the range or labels it wrongly) never lands in it. A failed attempt
// (network, status, length, digest or storage error) is retried up to MAX_RETRY_COUNT times, each
// after a pause of real time. One call at a time; the owner is told once per accepted `Download`.
//
//   auto& core = object.GetOrAddComponent<HttpDownloadComponent>();
//   core.Download(url, finalPath, md5, [](bool ok) { ... });  // later frames: one callback
//
// Main thread only. Destroying the component or `Clear` ends the running attempt without callback.
class HttpDownloadComponent : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "HttpDownloadComponent";
    static constexpr std::int32_t MAX_RETRY_COUNT = 3;

    enum class DownloadState : std::int32_t {
        Idle = 0,
        StartDownload = 1,
        Downloading = 2,
        DownloadAgain = 3,
        WaitToRetry = 4,
        DownloadSuccess = 5,
        DownloadFailure = 6,
    };
    using DownloadCompletedCallBack = std::function<void(bool success)>;

    HttpDownloadComponent();

    // Ignored unless idle. `md5` (hexadecimal, any case) may be empty: then only the length counts.
    void Download(std::string url, std::string filePath, std::string md5,
                  DownloadCompletedCallBack downloadCompleted);
    // Keeps the arguments and prepares the partial file's folder.
    void Collect(std::string url, std::string filePath, std::string md5,
                 DownloadCompletedCallBack downloadCompleted);
    // The share of the current file held, 0 to 1.
    float Progress() const { return progress_; }
    bool IsCanWorking() const { return state_ == DownloadState::Idle; }
    // Idle with nothing kept; a running attempt ends without a callback.
    void Clear();

    DownloadState State() const { return state_; }
    std::int32_t RetryCount() const { return retryCount_; }
    const std::string& TemporaryPath() const { return temporyPath_; }

    // The partial file of `filePath` expected with `md5`: one per final path and digest, so that two
    // files of one base name never share one, and bytes of an older version of a file are never
    // resumed into a newer one. None without a writable root.
    static std::optional<std::string> TemporaryPathFor(std::string_view filePath, std::string_view md5);

protected:
    void OnUpdate() override;

private:
    void StartAttempt();
    engine::Routine DownloadRoutine();
    // The end of an attempt whose partial file is whole: check its digest (when one is expected)
    // and move it.
    void Finish(const std::optional<std::string>& md5);
    void MoveIntoPlace();
    void Report(bool success);

    DownloadState state_ = DownloadState::Idle;
    std::string url_;
    std::string filePath_;
    std::string temporyPath_;
    double retryInterval_ = 0.0;
    double retryStartTime_ = 0.0;
    std::int32_t retryCount_ = 0;
    std::string md5_;
    DownloadCompletedCallBack downloadCompletedCallBack_;
    float progress_ = 0.0f;
    engine::RoutineHandle routine_;
};

}  // namespace bingo

#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace web {
class Request;
struct Response;
}  // namespace web

namespace bingo {

// The hourly log files beyond their writing: retention of day folders at start, packing the newest
// hours on demand, and their upload, one request at a time, to "<host>/log/upload2". A packed file
// ("logtar/2026-12-18-09.tar.gz") holds one bzip2 stream of the hour's file, whatever its ending
// says; it stays on disk until the server has accepted it, so an interrupted upload is retried at the
// next start. Main thread only.
//
// A failed upload is tried again after a pause that starts at 5 s and doubles up to 5 min (back to
// 5 s after a success), so a failing server is not asked once per frame.
class LogUtil {
public:
    static constexpr auto kFirstRetryDelay = std::chrono::seconds(5);
    static constexpr auto kMaxRetryDelay = std::chrono::minutes(5);
    static constexpr auto kTimeout = std::chrono::seconds(10);
    static constexpr std::size_t kPackedHours = 4;

    // Keeps today's day folder and the latest other one (unless its year is after this one); day
    // folders of earlier dates go. Names that are not exact dates are left alone.
    static void DeleteExpiredLogs();
    // Queues, afresh, the packed files that earlier runs left.
    static void CheckUnfinishedLogs();
    // Flushes and closes the log, then packs the newest hourly files, newest first, and queues each
    // packed file that was written completely.
    static void PackLogs();
    // One step of the upload queue; called every frame.
    static void UploadLogs();
    // The completion of an upload; `response` is none when no answer came.
    static void OnRequestFinished(const web::Request& request, const web::Response* response);

    // The paths waiting, head first.
    static std::vector<std::string> Queue();
    static bool IsUploading();
    // Seconds of the engine's real time before the next try may start (0 when it may start now).
    static double RetryWait();

    // The upload host, without a trailing "/": set here, else the built-in "LogSettings" asset's
    // "uploadHost".
    static void SetUploadHost(std::string host);
    static std::string UploadHost();
    static std::string UploadUrl();

    static std::filesystem::path LogTarDirectory();

    static void ResetForTesting();

private:
    struct State;
    static State& GetState();
};

}  // namespace bingo

#pragma once

#include <chrono>
#include <string>

namespace web {
class Request;
struct Response;
}  // namespace web

namespace bingo {

// Sends the packed log files (`LogUtil`'s queue), one request at a time, to "<host>/log/upload2": a
// multipart POST of the file with the account id. Main thread only.
//
// A failed upload is tried again after a pause that starts at 5 s and doubles up to 5 min (back to
// 5 s after a success), so a failing server is not asked once per frame.
class LogUpload {
public:
    static constexpr auto kFirstRetryDelay = std::chrono::seconds(5);
    static constexpr auto kMaxRetryDelay = std::chrono::minutes(5);
    static constexpr auto kTimeout = std::chrono::seconds(10);

    // One step of the upload queue; called every frame.
    static void UploadLogs();
    // The completion of an upload; `response` is none when no answer came.
    static void OnRequestFinished(const web::Request& request, const web::Response* response);

    static bool IsUploading();
    // Seconds of the engine's real time before the next try may start (0 when it may start now).
    static double RetryWait();

    // The upload host, without a trailing "/": set here, else the built-in "LogSettings" asset's
    // "uploadHost".
    static void SetUploadHost(std::string host);
    static std::string UploadHost();
    static std::string UploadUrl();

    static void ResetForTesting();

private:
    struct State;
    static State& GetState();
};

}  // namespace bingo

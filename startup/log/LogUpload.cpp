/*
 * Sends the head of the packed-log queue from a per-frame step and keeps everything about it in
 * one function-local state: the request in flight, its file, the back-off and the host.
 * `UploadLogs` starts a request and parks it in that state; the request's callback hands the
 * result to `OnRequestFinished`, which empties the slot and either reports the file as uploaded or
 * sets a later time for the next try. The state has no lock, which is why the entry points that
 * change it check for the main thread.
 */
#include "startup/log/LogUpload.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/BLog.h"
#include "hub/Analytics.h"
#include "hub/log/FileUtility.h"
#include "hub/log/LogUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/web/Request.h"
#include "sdk/AccountId.h"

namespace bingo {

namespace fs = std::filesystem;

namespace {

double RealNow() { return engine::Engine::Current().RealtimeSinceStartup(); }

}  // namespace

struct LogUpload::State {
    std::shared_ptr<web::Request> request;  // the upload in flight
    LogUtil::PackedLog inFlight;
    double nextTry = 0.0;  // engine real time before which no upload starts
    std::chrono::seconds retryDelay = kFirstRetryDelay;
    std::optional<std::string> uploadHost;

    // The pause is taken from the current delay before that delay is doubled, so failures in a row
    // wait 5, 10, 20, 40, 80, 160 and then 300 s, where the doubled 320 is cut to the maximum.
    void BackOff() {
        nextTry = RealNow() + static_cast<double>(retryDelay.count());
        retryDelay = std::min<std::chrono::seconds>(retryDelay * 2, kMaxRetryDelay);
    }
    void ResetBackOff() {
        nextTry = 0.0;
        retryDelay = kFirstRetryDelay;
    }
};

LogUpload::State& LogUpload::GetState() {
    static State state;
    return state;
}

void LogUpload::UploadLogs() {
    BINGO_MAIN_THREAD_ONLY("LogUpload");
    State& state = GetState();
    if (state.request) return;
    const std::optional<LogUtil::PackedLog> head = LogUtil::Head();
    if (!head || RealNow() < state.nextTry) return;
    // A queue entry whose file is gone is dropped without a request and without a pause; the next
    // frame looks at the queue again.
    if (!fs::is_regular_file(head->path)) {
        LogUtil::Drop(head->path);
        return;
    }
    try {
        const std::string content = FileUtility::ReadFile(head->path);
        auto request = web::Request::Create(UploadUrl(), web::Method::Post);
        request->SetConnectTimeout(kTimeout);
        request->SetTimeout(kTimeout);
        request->AddBinaryData("filename", std::vector<std::uint8_t>(content.begin(), content.end()),
                               fs::path(head->path).filename().string());
        request->AddField("qpid", CurrentQpid());
        request->SetOnFinished(
            [](web::Request& finished) { OnRequestFinished(finished, finished.GetResponse()); });
        request->Send();
        // Stored once `Send` has returned: if anything above throws, the slot stays empty and a
        // later step can try again after the pause.
        state.request = std::move(request);
        state.inFlight = *head;
    } catch (const std::exception& error) {
        BLog::Exception(error, "");
        state.BackOff();
    }
}

void LogUpload::OnRequestFinished(const web::Request& request, const web::Response* response) {
    BINGO_MAIN_THREAD_ONLY("LogUpload");
    State& state = GetState();
    if (!state.request || state.request.get() != &request) return;  // not the upload in flight
    // Emptying the slot first lets the next step start an upload, while `done` keeps the request
    // behind `request` and `response` alive until this method returns.
    const std::shared_ptr<web::Request> done = std::move(state.request);
    const LogUtil::PackedLog sent = std::move(state.inFlight);

    // A 304 counts as delivered too. Without a response nothing is tracked and the method goes
    // straight to the back-off.
    if (response != nullptr && (response->IsSuccess() || response->statusCode == 304)) {
        BLog::LogFormat("LogUtil::UploadLogs path={0}, status={1}, msg={2}", sent.path, response->statusCode,
                        response->statusMessage);
        state.ResetBackOff();
        LogUtil::Uploaded(sent);
        return;
    }
    if (response != nullptr) {
        const TrackParams params{{"status", std::to_string(response->statusCode)},
                                 {"msg", response->statusMessage}};
        analytics::TrackError("log_fail", &params);
    }
    state.BackOff();
}

bool LogUpload::IsUploading() {
    BINGO_MAIN_THREAD_ONLY("LogUpload");
    return GetState().request != nullptr;
}

double LogUpload::RetryWait() { return std::max(0.0, GetState().nextTry - RealNow()); }

void LogUpload::SetUploadHost(std::string host) {
    BINGO_MAIN_THREAD_ONLY("LogUpload");
    while (!host.empty() && host.back() == '/') host.pop_back();
    GetState().uploadHost = std::move(host);
}

// The asset is read at the first use and the host is then kept. A throw from here during an upload
// step is caught in `UploadLogs` and ends in a back-off.
std::string LogUpload::UploadHost() {
    State& state = GetState();
    if (!state.uploadHost) {
        const auto settings = engine::Engine::Current().GetResources().LoadJson("LogSettings");
        if (!settings || !settings->is_object() || !settings->contains("uploadHost") ||
            !(*settings)["uploadHost"].is_string()) {
            throw std::runtime_error("settings asset LogSettings has no \"uploadHost\" text");
        }
        // Going through the setter strips trailing slashes and fills the optional that is
        // dereferenced below.
        SetUploadHost((*settings)["uploadHost"].get<std::string>());
    }
    return *state.uploadHost;
}

std::string LogUpload::UploadUrl() { return UploadHost() + "/log/upload2"; }

void LogUpload::ResetForTesting() {
    State& state = GetState();
    if (state.request) state.request->Abort();
    state = State{};
}

}  // namespace bingo

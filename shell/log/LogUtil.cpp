/*
 * Looks after hourly log files once they are written: it removes old day folders, packs recent
 * hours into archives and uploads these one at a time. The functions share one static State, whose
 * queue of paths links them: CheckUnfinishedLogs rebuilds it from disk, PackLogs adds to it and
 * UploadLogs sends its head. OnRequestFinished closes the loop. An accepted archive leaves the
 * queue and the disk, while a failed one stays in both and the next try waits for a growing pause.
 */
#include "shell/log/LogUtil.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "core/BLog.h"
#include "hub/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/web/Request.h"
#include "sdk/AccountId.h"
#include "shell/ZipUtility.h"
#include "shell/log/DateTimeUtil.h"
#include "shell/log/FileUtility.h"
#include "shell/log/MiniLogger.h"

namespace bingo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPackedSuffix = ".tar.gz";
constexpr std::string_view kTemporarySuffix = ".tmp";  // what a pack cut short by a kill leaves

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The length test comes first because the subtraction is unsigned: a 4-character name with the
    // 7-character ".tar.gz" would wrap around and make substr throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

double RealNow() { return engine::Engine::Current().RealtimeSinceStartup(); }

fs::path PersistentPath() { return engine::Engine::Current().GetApplication().persistentDataPath; }

// Runs a clean-up step; a failure is logged and the caller goes on.
template <class Step>
void Guarded(Step step) {
    try {
        step();
    } catch (const std::exception& error) {
        BLog::Exception(error, "");
    }
}

}  // namespace

struct LogUtil::State {
    std::deque<std::string> toUpload;
    std::shared_ptr<web::Request> request;  // the upload in flight
    // The path whose bytes `request` carries. It also stays in toUpload until the server accepts
    // it.
    std::string inFlight;
    bool repackedInFlight = false;  // packed again while its older bytes were on the way
    double nextTry = 0.0;           // engine real time before which no upload starts
    std::chrono::seconds retryDelay = kFirstRetryDelay;
    std::optional<std::string> uploadHost;

    void Enqueue(const std::string& path) {
        if (std::find(toUpload.begin(), toUpload.end(), path) != toUpload.end()) {
            // The request holds the bytes read when it was made. If the file is packed again
            // meanwhile, a success must not delete the newer archive, and this flag carries that
            // to OnRequestFinished.
            if (request && inFlight == path) repackedInFlight = true;
            return;
        }
        toUpload.push_back(path);
    }
    void Remove(const std::string& path) {
        const auto found = std::find(toUpload.begin(), toUpload.end(), path);
        if (found != toUpload.end()) toUpload.erase(found);
    }
    // The current pause is used first and doubled afterwards, so failures in a row wait 5, 10, 20,
    // 40, 80, 160 and then 300 seconds, where the limit holds it.
    void BackOff() {
        nextTry = RealNow() + static_cast<double>(retryDelay.count());
        retryDelay = std::min<std::chrono::seconds>(retryDelay * 2, kMaxRetryDelay);
    }
    void ResetBackOff() {
        nextTry = 0.0;
        retryDelay = kFirstRetryDelay;
    }
};

LogUtil::State& LogUtil::GetState() {
    static State state;
    return state;
}

fs::path LogUtil::LogTarDirectory() { return PersistentPath() / "logtar"; }

void LogUtil::DeleteExpiredLogs() {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    Guarded([] {
        const fs::path root = MiniLogger::LogDirectory();
        FileUtility::CreateDirectory(root);
        std::vector<fs::path> folders;
        for (const auto& item : fs::directory_iterator(root)) {
            // The folders are listed before the first deletion, so the iterator does not walk a
            // directory that is changing. Links are left out.
            if (item.is_directory() && !item.is_symlink()) folders.push_back(item.path());
        }
        std::sort(folders.begin(), folders.end());

        const auto today = std::chrono::floor<std::chrono::days>(MiniLogger::UtcNow());
        std::optional<std::pair<DateTimeUtil::TimePoint, fs::path>> latest;
        for (const fs::path& folder : folders) {
            const auto date = DateTimeUtil::ParseYearMonthDay(folder.filename().string());
            if (!date || *date == today) continue;  // not ours, or today's
            // One pass keeps a single folder. With days 3, 5 and 9 and today being 9, day 3
            // becomes the latest, day 5 then replaces it and day 3 is deleted, and day 9 was
            // skipped above. Each deletion is guarded by itself, so one that fails does not keep
            // the others from going.
            if (!latest || *date > latest->first) {
                if (latest) Guarded([&] { FileUtility::DeleteDirectory(latest->second); });
                latest.emplace(*date, folder);
            } else {
                Guarded([&] { FileUtility::DeleteDirectory(folder); });
            }
        }
        // A folder from a later year, left by a clock that once ran ahead, would otherwise win the
        // comparison above at each start until its date had passed.
        if (latest &&
            DateTimeUtil::Split(latest->first).year > DateTimeUtil::Split(MiniLogger::UtcNow()).year)
            FileUtility::DeleteDirectory(latest->second);
    });
}

void LogUtil::CheckUnfinishedLogs() {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    State& state = GetState();
    // Only the waiting paths are cleared; an upload in flight goes on. If its archive is still on
    // disk, the scan below queues it again.
    state.toUpload.clear();
    Guarded([&] {
        const fs::path folder = LogTarDirectory();
        FileUtility::CreateDirectory(folder);
        std::vector<fs::path> packed;
        for (const auto& item : fs::directory_iterator(folder)) {
            if (!item.is_regular_file() || item.is_symlink()) continue;
            const std::string name = item.path().filename().string();
            if (EndsWith(name, kPackedSuffix)) {
                packed.push_back(item.path());
            } else if (EndsWith(name, kTemporarySuffix)) {
                Guarded([&] { FileUtility::DeleteFile(item.path()); });
            }
        }
        // Directory order is unspecified. The names begin with the date and hour, so sorting
        // queues the oldest archive first.
        std::sort(packed.begin(), packed.end());
        for (const fs::path& path : packed) {
            BLog::Log("LogUtil::CheckUnfinishedLogs file=" + path.string());
            state.Enqueue(path.string());
        }
    });
}

void LogUtil::PackLogs() {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    // Update brings the lines still held in memory into the hourly file and Close then releases
    // it. Without the Update the archive would lack the newest lines. Logging can go on
    // afterwards, as the next flush opens the file again.
    MiniLogger::Update();
    MiniLogger::Close();
    State& state = GetState();
    Guarded([&] {
        const fs::path root = MiniLogger::LogDirectory();
        std::vector<std::string> logs;
        if (fs::is_directory(root)) {
            for (const auto& item : fs::recursive_directory_iterator(root)) {
                if (item.is_regular_file() && !item.is_symlink() &&
                    EndsWith(item.path().filename().string(), ".log"))
                    logs.push_back(item.path().string());
            }
        }
        std::sort(logs.begin(), logs.end());
        const fs::path folder = LogTarDirectory();
        FileUtility::CreateDirectory(folder);
        // Sorted paths run from the oldest hour to the newest, so the loop counts back from the
        // end: six files give indexes 5, 4, 3 and 2, two files give 1 and 0, and none gives no
        // pass at all.
        const std::size_t count = std::min(kPackedHours, logs.size());
        for (std::size_t i = 0; i < count; ++i) {
            const fs::path source = logs[logs.size() - 1 - i];
            // "2026-12-18-09.log" becomes "2026-12-18-09.tar.gz". Packing the same hour again
            // gives the same path, which is how Enqueue notices a repack.
            const std::string target =
                (folder / (source.stem().string() + std::string(kPackedSuffix))).string();
            BLog::Log("LogUtil::PackLogs log src=" + source.string() + ", dest=" + target);
            // The target is replaced whole, only once the new one is complete: a pack cut short leaves
            // the older archive, never a cut one that would then be uploaded.
            if (ZipUtility::ZipFile(source, target)) {
                state.Enqueue(target);
            } else {
                BLog::Error("LogUtil::PackLogs failed src=" + source.string());
            }
        }
    });
}

void LogUtil::UploadLogs() {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    State& state = GetState();
    if (state.request || state.toUpload.empty()) return;
    if (RealNow() < state.nextTry) return;
    const std::string path = state.toUpload.front();
    // A path whose file has gone is dropped, or it would block the head of the queue. The next
    // path waits for the next call.
    if (!fs::is_regular_file(path)) {
        state.toUpload.pop_front();
        return;
    }
    // The state is filled in only after Send. If reading, finding the host or sending throws, no
    // request is recorded, the path stays at the head, and it is tried again after the pause.
    try {
        const std::string content = FileUtility::ReadFile(path);
        auto request = web::Request::Create(UploadUrl(), web::Method::Post);
        request->SetConnectTimeout(kTimeout);
        request->SetTimeout(kTimeout);
        request->AddBinaryData("filename", std::vector<std::uint8_t>(content.begin(), content.end()),
                               fs::path(path).filename().string());
        request->AddField("qpid", CurrentQpid());
        request->SetOnFinished(
            [](web::Request& finished) { OnRequestFinished(finished, finished.GetResponse()); });
        request->Send();
        state.request = std::move(request);
        state.inFlight = path;
        state.repackedInFlight = false;
    } catch (const std::exception& error) {
        BLog::Exception(error, "");
        state.BackOff();
    }
}

void LogUtil::OnRequestFinished(const web::Request& request, const web::Response* response) {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    State& state = GetState();
    if (!state.request || state.request.get() != &request) return;  // not the upload in flight
    // Moving the pointer out frees the slot for the next upload at once, while `done` keeps the
    // object that `request` refers to alive until this function returns.
    const std::shared_ptr<web::Request> done = std::move(state.request);
    const std::string path = std::move(state.inFlight);
    const bool repacked = state.repackedInFlight;
    state.repackedInFlight = false;

    if (response != nullptr && (response->IsSuccess() || response->statusCode == 304)) {
        BLog::LogFormat("LogUtil::UploadLogs path={0}, status={1}, msg={2}", path, response->statusCode,
                        response->statusMessage);
        state.ResetBackOff();
        if (repacked) return;  // newer bytes wait under the same name: they go next
        // The path is searched for, not popped, since CheckUnfinishedLogs may have rebuilt the
        // queue during the upload. If the deletion fails, the archive is not sent again until a
        // later scan finds it.
        state.Remove(path);
        Guarded([&] { FileUtility::DeleteFile(path); });
        return;
    }
    // When no answer came there is no status to report, so only the pause below follows.
    if (response != nullptr) {
        const TrackParams params{{"status", std::to_string(response->statusCode)},
                                 {"msg", response->statusMessage}};
        analytics::TrackError("log_fail", &params);
    }
    state.BackOff();
}

std::vector<std::string> LogUtil::Queue() {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    const State& state = GetState();
    // The copy includes the path being uploaded, which is removed only on success.
    return {state.toUpload.begin(), state.toUpload.end()};
}

bool LogUtil::IsUploading() {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    return GetState().request != nullptr;
}

double LogUtil::RetryWait() { return std::max(0.0, GetState().nextTry - RealNow()); }

void LogUtil::SetUploadHost(std::string host) {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    while (!host.empty() && host.back() == '/') host.pop_back();
    GetState().uploadHost = std::move(host);
}

// The asset is read on first use and kept through SetUploadHost, so its trailing slashes go too
// and UploadUrl can simply append its path. A bad asset throws; in UploadLogs that is caught and
// counts as a failed try.
std::string LogUtil::UploadHost() {
    State& state = GetState();
    if (!state.uploadHost) {
        const auto settings = engine::Engine::Current().GetResources().LoadJson("LogSettings");
        if (!settings || !settings->is_object() || !settings->contains("uploadHost") ||
            !(*settings)["uploadHost"].is_string()) {
            throw std::runtime_error("settings asset LogSettings has no \"uploadHost\" text");
        }
        SetUploadHost((*settings)["uploadHost"].get<std::string>());
    }
    return *state.uploadHost;
}

std::string LogUtil::UploadUrl() { return UploadHost() + "/log/upload2"; }

void LogUtil::ResetForTesting() {
    State& state = GetState();
    if (state.request) state.request->Abort();
    state = State{};
}

}  // namespace bingo

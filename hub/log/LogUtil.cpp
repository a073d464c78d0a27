/*
 * Thins out old day folders and turns hourly log files into archives that wait in one in-memory
 * queue. Archives enter the queue either from a scan of the archive folder or from packing, and
 * both paths go through `Enqueue`, which keeps one entry per path. An uploader takes a copy from
 * `Head` and hands it back to `Uploaded`, which compares repack counts before it removes anything.
 * The scan empties the queue first, so it belongs before any packing or upload. File-system errors
 * are logged here and do not reach the caller.
 */
#include "hub/log/LogUtil.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "core/BLog.h"
#include "hub/ZipUtility.h"
#include "hub/log/DateTimeUtil.h"
#include "hub/log/FileUtility.h"
#include "hub/log/MiniLogger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"

namespace bingo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPackedSuffix = ".tar.gz";
constexpr std::string_view kTemporarySuffix = ".tmp";  // what a pack cut short by a kill leaves

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The length test comes first: with a text shorter than the suffix the unsigned subtraction
    // would wrap and `substr` would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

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
    std::deque<PackedLog> toUpload;

    void Enqueue(const std::string& path) {
        const auto found = Find(path);
        if (found != toUpload.end()) {
            // The count tells two packs of one path apart. Say an upload starts with 0 and a
            // repack makes it 1: `Uploaded` then sees 0 against 1 and keeps the entry, and the
            // next `Head` carries 1.
            ++found->repacks;  // the newer bytes go once the older ones are through
            return;
        }
        toUpload.push_back({path, 0});
    }
    std::deque<PackedLog>::iterator Find(const std::string& path) {
        return std::find_if(toUpload.begin(), toUpload.end(),
                            [&path](const PackedLog& log) { return log.path == path; });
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
        // Listed completely before anything is deleted, so the directory is not changed while it
        // is being iterated.
        std::vector<fs::path> folders;
        for (const auto& item : fs::directory_iterator(root)) {
            if (item.is_directory() && !item.is_symlink()) folders.push_back(item.path());
        }
        std::sort(folders.begin(), folders.end());

        const auto today = std::chrono::floor<std::chrono::days>(MiniLogger::UtcNow());
        std::optional<std::pair<DateTimeUtil::TimePoint, fs::path>> latest;
        for (const fs::path& folder : folders) {
            const auto date = DateTimeUtil::ParseYearMonthDay(folder.filename().string());
            if (!date || *date == today) continue;  // not ours, or today's
            // Keeps a running maximum. With 2026-12-15, 2026-12-16 and today's 2026-12-18, the
            // 15th is held first, then deleted when the 16th replaces it, and the 18th was skipped
            // above.
            if (!latest || *date > latest->first) {
                if (latest) Guarded([&] { FileUtility::DeleteDirectory(latest->second); });
                latest.emplace(*date, folder);
            } else {
                Guarded([&] { FileUtility::DeleteDirectory(folder); });
            }
        }
        if (latest &&
            DateTimeUtil::Split(latest->first).year > DateTimeUtil::Split(MiniLogger::UtcNow()).year)
            FileUtility::DeleteDirectory(latest->second);
    });
}

void LogUtil::CheckUnfinishedLogs() {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    State& state = GetState();
    // Cleared outside the guarded step, so the queue is empty even when the folder cannot be read;
    // repack counts start again at 0.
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
        // Directory order is unspecified; sorting by name puts the earliest hour at the head.
        std::sort(packed.begin(), packed.end());
        for (const fs::path& path : packed) {
            BLog::Log("LogUtil::CheckUnfinishedLogs file=" + path.string());
            state.Enqueue(path.string());
        }
    });
}

void LogUtil::PackLogs() {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    // `Update` must precede `Close`: it moves the buffered lines into the file, while `Close` does
    // not touch the slots. Otherwise the newest lines would be missing from the archive.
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
        const std::size_t count = std::min(kPackedHours, logs.size());
        for (std::size_t i = 0; i < count; ++i) {
            // Names sort by date and hour, so the newest is last. With 6 logs, `count` is 4 and
            // the indexes run 5, 4, 3, 2; with none the loop does not run.
            const fs::path source = logs[logs.size() - 1 - i];
            const std::string target =
                (folder / (source.stem().string() + std::string(kPackedSuffix))).string();
            BLog::Log("LogUtil::PackLogs log src=" + source.string() + ", dest=" + target);
            // The target is replaced whole, only once the new one is complete: a pack cut short leaves
            // the older archive, never a cut one that would then be uploaded.
            if (ZipUtility::ZipFile(source, target)) {
                // A path already waiting keeps its place and only gains a repack. A false result
                // skips just this hour, whereas an exception ends the whole loop.
                state.Enqueue(target);
            } else {
                BLog::Error("LogUtil::PackLogs failed src=" + source.string());
            }
        }
    });
}

std::vector<std::string> LogUtil::Queue() {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    const State& state = GetState();
    std::vector<std::string> paths;
    paths.reserve(state.toUpload.size());
    for (const PackedLog& log : state.toUpload) paths.push_back(log.path);
    return paths;
}

// Returns a copy, so the caller's repack count stays as it was when the upload began, even if the
// file is packed again meanwhile.
std::optional<LogUtil::PackedLog> LogUtil::Head() {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    const State& state = GetState();
    if (state.toUpload.empty()) return std::nullopt;
    return state.toUpload.front();
}

// Leaves the disk alone: an archive that still exists is queued again by the next
// `CheckUnfinishedLogs`. An unknown path changes nothing.
void LogUtil::Drop(const std::string& path) {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    State& state = GetState();
    const auto found = state.Find(path);
    if (found != state.toUpload.end()) state.toUpload.erase(found);
}

void LogUtil::Uploaded(const PackedLog& log) {
    BINGO_MAIN_THREAD_ONLY("LogUtil");
    State& state = GetState();
    const auto found = state.Find(log.path);
    if (found == state.toUpload.end() || found->repacks != log.repacks) return;  // newer bytes wait
    // Erased before the file is deleted, so a failed deletion does not keep the entry waiting; the
    // leftover file is found by the next scan.
    state.toUpload.erase(found);
    Guarded([&] { FileUtility::DeleteFile(log.path); });
}

void LogUtil::ResetForTesting() { GetState() = State{}; }

}  // namespace bingo

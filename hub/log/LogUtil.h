#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bingo {

// The hourly log files beyond their writing: retention of day folders at start, and packing the
// newest hours on demand into the queue of packed files that the log upload (`LogUpload`) sends. A
// packed file ("logtar/2026-12-18-09.tar.gz") holds one bzip2 stream of the hour's file, whatever its
// ending says; it stays on disk and in the queue until the server has accepted it, so an interrupted
// upload is retried at the next start. Main thread only.
class LogUtil {
public:
    static constexpr std::size_t kPackedHours = 4;

    // A packed file waiting, with the number of times it was packed again while it waited: an upload
    // of older bytes does not end the wait of newer ones.
    struct PackedLog {
        std::string path;
        std::uint64_t repacks = 0;
    };

    // Keeps today's day folder and the latest other one (unless its year is after this one); day
    // folders of earlier dates go. Names that are not exact dates are left alone.
    static void DeleteExpiredLogs();
    // Queues, afresh, the packed files that earlier runs left.
    static void CheckUnfinishedLogs();
    // Flushes and closes the log, then packs the newest hourly files, newest first, and queues each
    // packed file that was written completely.
    static void PackLogs();

    // The paths waiting, head first.
    static std::vector<std::string> Queue();
    // The head of the queue; none when it is empty.
    static std::optional<PackedLog> Head();
    // Drops a path from the queue (a packed file that went missing).
    static void Drop(const std::string& path);
    // The server took `log`'s bytes: unless the file was packed again since, it leaves the queue and
    // the disk.
    static void Uploaded(const PackedLog& log);

    static std::filesystem::path LogTarDirectory();

    static void ResetForTesting();

private:
    struct State;
    static State& GetState();
};

}  // namespace bingo

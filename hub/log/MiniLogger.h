#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Console.h"

namespace bingo {

// The shell's local log: one text file per UTC hour ("log/2026-12-18/2026-12-18-09.log" under the
// persistent data path), lines buffered in 50 reused slots and written once per frame (`Update`), or
// at once when the slots are full. Each start, and each flush that creates a new hourly file, adds
// the device line. Engine exceptions are filed too, with their stack text.
//
// Callable from any thread: one re-entrant lock guards the slots, the open file and its hour. Lines
// appended before `Init` are dropped, as `BLog` drops lines logged before its first sink. Nothing
// here throws or logs through `BLog`: a file-system failure drops that flush's lines, is reported
// once on the engine console, and the file is opened again at the next flush.
//
//     MiniLogger::Init();                        // start-up, before the log sink is registered
//     MiniLogger::AppendLog(2, "Socket closed"); // any thread
//     MiniLogger::Update();                      // first thing in every frame
class MiniLogger {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static constexpr std::size_t kSlots = 50;

    // One buffered line.
    struct SerializedLog {
        TimePoint Timestamp;
        std::int32_t Level = 0;  // the numbers of `ELogLevel`
        std::string Content;

        void Set(TimePoint timestamp, std::int32_t level, std::string_view content);
        // Empties the content, keeping its memory for the next line.
        void Clear() { Content.clear(); }
    };

    // Builds the slots and the device line (which names `sdkVersion`, the SDK's own version), opens
    // the current hour's file, subscribes the engine's exception handler (once, however often it is
    // called) and appends the device line.
    static void Init(std::string_view sdkVersion);
    static void AppendLog(std::int32_t level, std::string_view content);
    // Writes the buffered lines.
    static void Update();
    // Closes the open file; the next line written opens its hour's file again, for appending.
    static void Close();

    // For the engine's log-message notification: files an exception with its stack text as a level-3
    // line, and remembers its message.
    static void MainThreadLogHandler(const std::string& condition, const std::string& stackTrace,
                                     engine::LogType type);
    // The message of the last exception the engine reported; none until one is.
    static std::optional<std::string> LastExceptionTag();
    static void SetLastExceptionTag(std::optional<std::string> tag);

    // The device line built by `Init`.
    static std::string Separator();
    // Persistent data path + "/log", the day folder and the hour file of a time.
    static std::filesystem::path LogDirectory();
    static std::filesystem::path DayDirectory(TimePoint timestamp);
    static std::filesystem::path HourFile(TimePoint timestamp);
    // The wall clock the log stamps lines with: the running engine's, else the system's.
    static TimePoint UtcNow();

    // Closes the file, unsubscribes and forgets everything (tests start from a clean process state).
    static void ResetForTesting();

private:
    struct State;
    static State& GetState();
};

}  // namespace bingo

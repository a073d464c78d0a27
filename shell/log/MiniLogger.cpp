/*
 * Collects log lines in a fixed set of slots and writes them in batches to one file per local
 * hour. Append stamps a line and fills the next slot; Update, or Append when the slots are full,
 * runs Flush, which formats the lines into one string and changes files where the hour changes.
 * One static State holds everything behind a lock, and the helpers that take it expect the lock to
 * be held, except ReportPending, which takes it itself. Failures are noted under the lock and
 * reached by the console after its release. Lines logged before Init are dropped.
 */
#include "shell/log/MiniLogger.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/TextFormat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FileDescriptor.h"
#include "sdk/TQSdk.h"
#include "shell/log/DateTimeUtil.h"
#include "shell/log/FileUtility.h"

namespace bingo {

namespace fs = std::filesystem;

namespace {

// An open hourly file, appended to with plain writes: nothing is buffered behind our back, so what a
// flush wrote is in the file once it returns.
class HourFileHandle {
public:
    // Opens `path` for appending, creating it when missing; `created` tells which. Never truncates,
    // never follows a link. False with errno set when it cannot.
    bool Open(const fs::path& path, bool& created) {
        Reset();
        constexpr int kFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW;
        // O_EXCL makes creating the file and learning that it is new one step; a separate test for
        // existence could be outdated by the time of the open. Only when the file already exists
        // is it opened a second time, without creating.
        int fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), kFlags);
        if (fd < 0) return false;
        fd_.emplace(fd);
        return true;
    }
    // Whether the file ends inside a line, cut by a failed write or a crash: the next line must not
    // be glued to it.
    static bool EndsMidLine(const fs::path& path) {
        // The writer's descriptor cannot read, so the file is opened again for this test.
        const engine::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (file.Get() < 0) return false;
        char last = '\n';
        const off_t size = ::lseek(file.Get(), 0, SEEK_END);
        // An empty file has no last byte and a failed seek gives -1; both count as not cut.
        return size > 0 && ::pread(file.Get(), &last, 1, size - 1) == 1 && last != '\n';
    }
    bool IsOpen() const { return fd_.has_value(); }
    // All of `bytes`, or false with errno set.
    bool Write(std::string_view bytes) {
        // Needs an open file: callers test IsOpen first, as fd_ is empty otherwise.
        return fd_->WriteAll(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    void Reset() { fd_.reset(); }

private:
    std::optional<engine::FileDescriptor> fd_;
};

}  // namespace

struct MiniLogger::State {
    // Recursive, so that code called under the lock may log again on the same thread without a
    // deadlock.
    std::recursive_mutex lock;
    bool initialized = false;
    std::array<SerializedLog, kSlots> reused;
    // Both the number of lines waiting and the index of the next free slot, from 0 to kSlots.
    std::size_t nextItem = 0;
    std::string separator;
    // Set and cleared together with the writer, so an empty value makes the next SetWriter open a
    // file.
    std::optional<TimePoint> timestamp;  // the hour of the open file
    HourFileHandle writer;
    fs::path openPath;
    fs::path logRoot;  // empty: nowhere to write
    std::optional<std::string> lastExceptionTag;

    bool flushing = false;
    // Device lines owed by this flush, each stamped when its file was created; they go last.
    std::vector<TimePoint> pendingSeparators;
    // The flush's lines for the open file, written in one go.
    std::string out;
    std::optional<std::chrono::sys_seconds> stampSecond;  // the second whose stamp prefix is kept
    std::string stampPrefix;
    // Set when opening or writing failed in this flush: the rest of its lines are dropped.
    bool failedThisFlush = false;
    // Stays set until a write goes through, so a full disk gives one console message and not one
    // per flush.
    bool failureReported = false;
    std::string report;  // a failure to tell the console once the lock is released
    // Lets ReportPending find out without the lock that there is nothing to tell.
    std::atomic<bool> reportWaiting{false};

    engine::Console* console = nullptr;
    engine::Console::ListenerId listener = 0;
};

MiniLogger::State& MiniLogger::GetState() {
    static State state;
    return state;
}

void MiniLogger::SerializedLog::Set(TimePoint timestamp, std::int32_t level, std::string_view content) {
    Timestamp = timestamp;
    Level = level;
    // Assigning into the slot's string can reuse its memory, since the slots go round again and
    // again.
    Content.assign(content);
}

MiniLogger::TimePoint MiniLogger::UtcNow() {
    if (const engine::Engine* engine = engine::Engine::TryCurrent()) return engine->UtcNow();
    return std::chrono::system_clock::now();
}

fs::path MiniLogger::LogDirectory() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) return {};
    const fs::path& data = engine->GetApplication().persistentDataPath;
    // An empty path means nowhere to write and SetWriter tests for it. Joining "log" to an empty
    // path would instead give a folder relative to the working directory.
    return data.empty() ? fs::path() : data / "log";
}

fs::path MiniLogger::DayDirectory(TimePoint timestamp) {
    return LogDirectory() / DateTimeUtil::LocalYearMonthDay(timestamp);
}

fs::path MiniLogger::HourFile(TimePoint timestamp) {
    return DayDirectory(timestamp) / (DateTimeUtil::LocalYearMonthDayHour(timestamp) + ".log");
}

void MiniLogger::Init() {
    State& state = GetState();
    {
        std::lock_guard guard(state.lock);
        InitItems(state);
        InitSeparator(state);
        state.logRoot = LogDirectory();
        // Init may run again with another root. Without closing, SetWriter would see the same hour
        // and keep the old file.
        CloseWriter(state);
        state.failedThisFlush = false;
        // The result is ignored on purpose of the order below: the device line is appended at the
        // end of Init whether or not the file is new, so counting a new file here would write it
        // twice. The failure flag is cleared on both sides because this call is outside a flush.
        SetWriter(state, UtcNow());
        state.failedThisFlush = false;

        engine::Console& console = engine::CurrentConsole();
        // On a second Init with the same console the earlier listener has to go, or each exception
        // would be recorded twice.
        if (state.console == &console) console.RemoveListener(state.listener);
        state.console = &console;
        state.listener = console.AddListener(&MiniLogger::MainThreadLogHandler);
        // Must precede Append, which drops lines while this is false.
        state.initialized = true;
        Append(state, 0, state.separator);
    }
    ReportPending(state);
}

void MiniLogger::InitItems(State& state) {
    for (SerializedLog& entry : state.reused) entry = SerializedLog{};
    state.nextItem = 0;
    state.pendingSeparators.clear();
    state.pendingSeparators.reserve(4);
}

// The text is built once per Init and repeated in later files, so its battery values are those at
// Init. Without an engine the fields keep their default values.
void MiniLogger::InitSeparator(State& state) {
    engine::Application application;
    engine::GraphicsInfo graphics;
    engine::SystemInfo system;
    if (engine::Engine* engine = engine::Engine::TryCurrent()) {
        application = engine->GetApplication();
        graphics = engine->GetGraphics();
        system = engine->GetSystemInfo();
    }
    std::string line = TextFormat::Format("platform : {0}, ", application.platform);
    line += "app_version : " + application.version + ", ";
    line += "vessa_version : " + application.engineVersion + ", ";
    line += "sdk_version : " + tessaro::TQSdk::GetSdkVersion() + ", ";
    line += TextFormat::Format("battery : {0} {1}, ", system.batteryLevel, system.batteryStatus);
    line += TextFormat::Format("support_astc : {0}, ",
                               graphics.SupportsTextureFormat(engine::TextureFormat::ASTC_6x6));
    line += TextFormat::Format("cpu : {0} is64bit : {1}, ", system.processorType, system.is64BitProcess);
    line += "gpu : " + graphics.deviceVendor + ", ";
    line += "device : " + application.deviceModel + ", ";
    line += "os : " + system.operatingSystem + ", ";
    line += TextFormat::Format("ram : {0}(MB), ", system.systemMemorySize);
    line += TextFormat::Format("graphics_memory : {0}(MB), ", system.graphicsMemorySize);
    line += "dev : false";
    state.separator = std::move(line);
}

void MiniLogger::AppendLog(std::int32_t level, std::string_view content) {
    State& state = GetState();
    {
        std::lock_guard guard(state.lock);
        Append(state, level, content);
    }
    ReportPending(state);
}

void MiniLogger::Append(State& state, std::int32_t level, std::string_view content) {
    if (!state.initialized) return;
    try {
        if (state.nextItem == kSlots) {
            // A sink that logs while a flush reports a failure would re-enter the flush: drop its line.
            if (state.flushing) return;
            // Flush does not throw and leaves nextItem at 0 even when it drops the batch, so the
            // index used next is in range.
            Flush(state);
        }
        // The stamp is taken here and not when writing: a line logged at 09:59:59.990 and flushed
        // at 10:00:00.010 still goes to the file of hour 09. If Set throws, nextItem has not moved
        // and the slot is used again.
        state.reused[state.nextItem].Set(UtcNow(), level, content);
        ++state.nextItem;
    } catch (...) {
        // Out of memory for the line: a logging call never stops its caller.
    }
}

void MiniLogger::Update() {
    State& state = GetState();
    {
        std::lock_guard guard(state.lock);
        // A call from inside a running flush returns, or it would write the same slots again.
        if (!state.initialized || state.flushing) return;
        Flush(state);
    }
    ReportPending(state);
}

void MiniLogger::Flush(State& state) noexcept {
    // The destructor clears the flag on each way out, including the catch below; a flag left set
    // would stop later flushes.
    struct Flushing {
        explicit Flushing(State& s) : state(s) { state.flushing = true; }
        ~Flushing() { state.flushing = false; }
        State& state;
    } flushing(state);
    state.failedThisFlush = false;
    try {
        for (std::size_t i = 0; i < state.nextItem; ++i) {
            SerializedLog& entry = state.reused[i];
            // The file is chosen before the line is formatted. With lines of 09:59 and 10:00, the
            // second call writes out the first line, switches to the file of hour 10 and, if that
            // is new, notes one device line for the end of the batch.
            if (SetWriter(state, entry.Timestamp)) state.pendingSeparators.push_back(UtcNow());
            Serialize(state, entry.Timestamp, entry.Level, entry.Content);
            entry.Clear();
        }
        state.nextItem = 0;
        // A device line may itself open a new hour's file, which owes one more.
        for (std::size_t i = 0; i < state.pendingSeparators.size(); ++i) {
            // The stamp is copied and the loop goes by index with the size read anew, because the
            // push_back below may move the elements and would invalidate iterators.
            const TimePoint stamp = state.pendingSeparators[i];
            if (SetWriter(state, stamp)) state.pendingSeparators.push_back(UtcNow());
            Serialize(state, stamp, 0, state.separator);
        }
        state.pendingSeparators.clear();
        WriteOut(state);
    } catch (...) {
        // Out of memory while writing: the batch is dropped rather than written twice.
        for (SerializedLog& entry : state.reused) entry.Clear();
        state.nextItem = 0;
        state.pendingSeparators.clear();
        state.out.clear();
    }
}

// True only when a new file was created, which tells Flush that it owes a device line. False
// covers the same hour, a file that already existed and a failure.
bool MiniLogger::SetWriter(State& state, TimePoint timestamp) {
    if (state.timestamp && DateTimeUtil::MatchLocalYearMonthDayHour(*state.timestamp, timestamp))
        return false;
    // After a failure the remaining lines of this flush do not try the disk again; the next flush
    // does.
    if (state.logRoot.empty() || state.failedThisFlush) return false;
    // The collected lines belong to the old hour, so they must be written before the close. With
    // no open writer, WriteOut would just discard them.
    WriteOut(state);
    CloseWriter(state);
    const fs::path path = state.logRoot / DateTimeUtil::LocalYearMonthDay(timestamp) /
                          (DateTimeUtil::LocalYearMonthDayHour(timestamp) + ".log");
    try {
        FileUtility::CreateFileDirectory(path);
    } catch (const std::exception& error) {
        ReportLater(state, "MiniLogger: cannot create " + path.parent_path().string() + ": " + error.what());
        return false;
    }
    bool created = false;
    // On failure the writer stays closed and the hour empty, so Serialize drops the lines that
    // follow and a later flush tries to open the file again.
    if (!state.writer.Open(path, created)) {
        ReportLater(state, "MiniLogger: cannot open " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    state.openPath = path;
    state.timestamp = timestamp;
    // The line break goes into the batch ahead of the first line, so a cut line left in the file
    // ends there and the new one starts on its own.
    if (!created && HourFileHandle::EndsMidLine(path)) state.out += '\n';
    return created;
}

// Gives lines such as "26-12-18 09:05:07.042 [3] text". Level 0, used for the device line, has no
// brackets.
void MiniLogger::Serialize(State& state, TimePoint timestamp, std::int32_t level, std::string_view content) {
    if (!state.writer.IsOpen()) return;  // nowhere to write: the line is dropped
    std::string& out = state.out;
    // Lines come in bursts within one second: its "yy-MM-dd HH:mm:ss." is formatted once.
    const auto second = std::chrono::floor<std::chrono::seconds>(timestamp);
    if (state.stampSecond != second) {
        state.stampPrefix.clear();
        DateTimeUtil::AppendDetailedTime(second, state.stampPrefix);
        // Relies on AppendDetailedTime ending in exactly three millisecond digits, which differ
        // from line to line and are added below.
        state.stampPrefix.resize(state.stampPrefix.size() - 3);  // without the milliseconds
        state.stampSecond = second;
    }
    out += state.stampPrefix;
    const auto millisecond =
        static_cast<int>((std::chrono::floor<std::chrono::milliseconds>(timestamp) - second).count());
    // Keeps the leading zeros: 42 ms gives 42 / 100 = 0, 42 / 10 % 10 = 4 and 42 % 10 = 2, so
    // "042".
    const char digits[3] = {static_cast<char>('0' + millisecond / 100),
                            static_cast<char>('0' + millisecond / 10 % 10),
                            static_cast<char>('0' + millisecond % 10)};
    out.append(digits, 3);
    if (level != 0) {
        out += " [";
        out += std::to_string(level);
        out += ']';
    }
    out += ' ';
    out += content;
    out += '\n';
}

void MiniLogger::WriteOut(State& state) {
    if (state.out.empty()) return;
    if (state.writer.IsOpen() && !state.writer.Write(state.out)) {
        // The message is built before CloseWriter, which clears openPath. Closing makes the next
        // flush open the file again, and that is where a half-written line is noticed.
        ReportLater(state,
                    "MiniLogger: cannot write " + state.openPath.string() + ": " + std::strerror(errno));
        CloseWriter(state);
    } else {
        state.failureReported = false;
    }
    // Cleared after a failure too: part of the batch may already be in the file, and writing it
    // again would double those lines.
    state.out.clear();
}

// Writes what is already formatted, not the lines still in the slots; call Update first to have
// these in the file. Logging stays possible, as the next flush opens a file again.
void MiniLogger::Close() {
    State& state = GetState();
    {
        std::lock_guard guard(state.lock);
        WriteOut(state);
        CloseWriter(state);
    }
    ReportPending(state);
}

void MiniLogger::CloseWriter(State& state) {
    state.writer.Reset();
    state.openPath.clear();
    state.timestamp.reset();
}

// Call with the lock held. The flag ends disk work for the rest of this flush, even when the
// message itself is held back as a repeat.
void MiniLogger::ReportLater(State& state, std::string problem) {
    state.failedThisFlush = true;
    if (state.failureReported) return;
    state.failureReported = true;
    state.report = std::move(problem);
    state.reportWaiting.store(true, std::memory_order_release);
}

void MiniLogger::ReportPending(State& state) {
    // The acquire load pairs with the release store in ReportLater. Callers must have left their
    // own lock scope, as the console is called below.
    if (!state.reportWaiting.load(std::memory_order_acquire)) return;
    std::string report;
    {
        std::lock_guard guard(state.lock);
        // Swapping under the lock hands the message to one thread; another that also saw the flag
        // finds an empty string and reports nothing.
        report.swap(state.report);
        state.reportWaiting.store(false, std::memory_order_relaxed);
    }
    // Outside the lock: a console listener may log again.
    if (!report.empty()) engine::CurrentConsole().Error(report);
}

void MiniLogger::MainThreadLogHandler(const std::string& condition, const std::string& stackTrace,
                                      engine::LogType type) {
    // Other console messages are not recorded here. This also keeps the error from ReportPending
    // from coming back as a new line through this listener.
    if (type != engine::LogType::Exception) return;
    State& state = GetState();
    {
        std::lock_guard guard(state.lock);
        if (!state.initialized) return;
        try {
            Append(state, 3, condition + "\n" + stackTrace);
            // The tag is the message without its stack trace.
            state.lastExceptionTag = condition;
        } catch (...) {
        }
    }
    ReportPending(state);
}

std::optional<std::string> MiniLogger::LastExceptionTag() {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    return state.lastExceptionTag;
}

void MiniLogger::SetLastExceptionTag(std::optional<std::string> tag) {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    // Passing nullopt clears the tag.
    state.lastExceptionTag = std::move(tag);
}

std::string MiniLogger::Separator() {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    // Returned as a copy made under the lock, since a new Init replaces the text.
    return state.separator;
}

void MiniLogger::ResetForTesting() {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    // The listener is removed only if the console it was added to is still the current one;
    // otherwise the stored pointer is compared but not used.
    if (state.console == &engine::CurrentConsole()) state.console->RemoveListener(state.listener);
    state.console = nullptr;
    state.listener = 0;
    // Lines still waiting are dropped, not written: the writer is closed first and the slots are
    // then emptied.
    CloseWriter(state);
    InitItems(state);
    state.separator.clear();
    state.logRoot.clear();
    state.lastExceptionTag.reset();
    state.flushing = false;
    state.out.clear();
    state.stampSecond.reset();
    state.failedThisFlush = false;
    state.failureReported = false;
    state.report.clear();
    state.reportWaiting.store(false);
    state.initialized = false;
}

}  // namespace bingo

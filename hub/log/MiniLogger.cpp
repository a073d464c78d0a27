#include "hub/log/MiniLogger.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/TextFormat.h"
#include "hub/log/DateTimeUtil.h"
#include "hub/log/FileUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FileDescriptor.h"
#include "platform/engine/Mutex.h"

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
        const engine::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (file.Get() < 0) return false;
        char last = '\n';
        const off_t size = ::lseek(file.Get(), 0, SEEK_END);
        return size > 0 && ::pread(file.Get(), &last, 1, size - 1) == 1 && last != '\n';
    }
    bool IsOpen() const { return fd_.has_value(); }
    // All of `bytes`, or false with errno set.
    bool Write(std::string_view bytes) {
        return fd_->WriteAll(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    void Reset() { fd_.reset(); }

private:
    std::optional<engine::FileDescriptor> fd_;
};

}  // namespace

struct MiniLogger::State {
    engine::RecursiveMutex lock;
    bool initialized BINGO_GUARDED_BY(lock) = false;
    std::array<SerializedLog, kSlots> reused BINGO_GUARDED_BY(lock);
    std::size_t nextItem BINGO_GUARDED_BY(lock) = 0;
    std::string separator BINGO_GUARDED_BY(lock);
    // The hour of the open file. A whole UTC hour since the epoch is one hour of one day, so one
    // comparison tells whether a line belongs to it.
    std::optional<std::chrono::time_point<std::chrono::system_clock, std::chrono::hours>> openHour
        BINGO_GUARDED_BY(lock);
    HourFileHandle writer BINGO_GUARDED_BY(lock);
    fs::path openPath BINGO_GUARDED_BY(lock);
    fs::path logRoot BINGO_GUARDED_BY(lock);  // empty: nowhere to write
    std::optional<std::string> lastExceptionTag BINGO_GUARDED_BY(lock);

    bool flushing BINGO_GUARDED_BY(lock) = false;
    // Device lines owed by this flush, each stamped when its file was created; they go last.
    std::vector<TimePoint> pendingSeparators BINGO_GUARDED_BY(lock);
    // The flush's lines for the open file, written in one go.
    std::string out BINGO_GUARDED_BY(lock);
    // The second whose stamp prefix is kept.
    std::optional<std::chrono::sys_seconds> stampSecond BINGO_GUARDED_BY(lock);
    std::string stampPrefix BINGO_GUARDED_BY(lock);
    // Set when opening or writing failed in this flush: the rest of its lines are dropped.
    bool failedThisFlush BINGO_GUARDED_BY(lock) = false;
    bool failureReported BINGO_GUARDED_BY(lock) = false;
    std::string report BINGO_GUARDED_BY(lock);  // a failure to tell the console once the lock is released
    std::atomic<bool> reportWaiting{false};

    engine::Console* console BINGO_GUARDED_BY(lock) = nullptr;
    engine::Console::ListenerId listener BINGO_GUARDED_BY(lock) = 0;

    void InitItems() BINGO_REQUIRES(lock);
    void InitSeparator(std::string_view sdkVersion) BINGO_REQUIRES(lock);
    void Flush() noexcept BINGO_REQUIRES(lock);
    // Opens the file of `timestamp`'s hour unless it is the open one; true when it was created.
    bool SetWriter(TimePoint timestamp) BINGO_REQUIRES(lock);
    void Serialize(TimePoint timestamp, std::int32_t level, std::string_view content) BINGO_REQUIRES(lock);
    void WriteOut() BINGO_REQUIRES(lock);
    void CloseWriter() BINGO_REQUIRES(lock);
    void Append(TimePoint now, std::int32_t level, std::string_view content) BINGO_REQUIRES(lock);
    void ReportLater(std::string problem) BINGO_REQUIRES(lock);
    // Tells the console of a failure noted under the lock; called after letting it go.
    void ReportPending() BINGO_EXCLUDES(lock);
};

MiniLogger::State& MiniLogger::GetState() {
    static State state;
    return state;
}

void MiniLogger::SerializedLog::Set(TimePoint timestamp, std::int32_t level, std::string_view content) {
    Timestamp = timestamp;
    Level = level;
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
    return data.empty() ? fs::path() : data / "log";
}

fs::path MiniLogger::DayDirectory(TimePoint timestamp) {
    return LogDirectory() / DateTimeUtil::LocalYearMonthDay(timestamp);
}

fs::path MiniLogger::HourFile(TimePoint timestamp) {
    return DayDirectory(timestamp) / (DateTimeUtil::LocalYearMonthDayHour(timestamp) + ".log");
}

void MiniLogger::Init(std::string_view sdkVersion) {
    State& state = GetState();
    {
        const engine::RecursiveMutexLock guard(state.lock);
        state.InitItems();
        state.InitSeparator(sdkVersion);
        state.logRoot = LogDirectory();
        state.CloseWriter();
        state.failedThisFlush = false;
        state.SetWriter(UtcNow());
        state.failedThisFlush = false;

        engine::Console& console = engine::CurrentConsole();
        if (state.console == &console) console.RemoveListener(state.listener);
        state.console = &console;
        state.listener = console.AddListener(&MiniLogger::MainThreadLogHandler);
        state.initialized = true;
        state.Append(UtcNow(), 0, state.separator);
    }
    state.ReportPending();
}

void MiniLogger::State::InitItems() {
    for (SerializedLog& entry : reused) entry = SerializedLog{};
    nextItem = 0;
    pendingSeparators.clear();
    pendingSeparators.reserve(4);
}

void MiniLogger::State::InitSeparator(std::string_view sdkVersion) {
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
    line += "sdk_version : " + std::string(sdkVersion) + ", ";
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
    separator = std::move(line);
}

void MiniLogger::AppendLog(std::int32_t level, std::string_view content) {
    // Read before the lock, so that threads logging at once do not queue behind each other's clock.
    const TimePoint now = UtcNow();
    State& state = GetState();
    {
        const engine::RecursiveMutexLock guard(state.lock);
        state.Append(now, level, content);
    }
    state.ReportPending();
}

void MiniLogger::State::Append(TimePoint now, std::int32_t level, std::string_view content) {
    if (!initialized) return;
    try {
        if (nextItem == kSlots) {
            // A sink that logs while a flush reports a failure would re-enter the flush: drop its line.
            if (flushing) return;
            Flush();
        }
        reused[nextItem].Set(now, level, content);
        ++nextItem;
    } catch (...) {
        // Out of memory for the line: a logging call never stops its caller.
    }
}

void MiniLogger::Update() {
    State& state = GetState();
    {
        const engine::RecursiveMutexLock guard(state.lock);
        if (!state.initialized || state.flushing) return;
        state.Flush();
    }
    state.ReportPending();
}

void MiniLogger::State::Flush() noexcept {
    flushing = true;
    failedThisFlush = false;
    try {
        for (std::size_t i = 0; i < nextItem; ++i) {
            SerializedLog& entry = reused[i];
            if (SetWriter(entry.Timestamp)) pendingSeparators.push_back(UtcNow());
            Serialize(entry.Timestamp, entry.Level, entry.Content);
            entry.Clear();
        }
        nextItem = 0;
        // A device line may itself open a new hour's file, which owes one more.
        for (std::size_t i = 0; i < pendingSeparators.size(); ++i) {
            const TimePoint stamp = pendingSeparators[i];
            if (SetWriter(stamp)) pendingSeparators.push_back(UtcNow());
            Serialize(stamp, 0, separator);
        }
        pendingSeparators.clear();
        WriteOut();
    } catch (...) {
        // Out of memory while writing: the batch is dropped rather than written twice.
        for (SerializedLog& entry : reused) entry.Clear();
        nextItem = 0;
        pendingSeparators.clear();
        out.clear();
    }
    flushing = false;
}

bool MiniLogger::State::SetWriter(TimePoint timestamp) {
    const auto hour = std::chrono::floor<std::chrono::hours>(timestamp);
    if (openHour == hour) return false;
    if (logRoot.empty() || failedThisFlush) return false;
    WriteOut();
    CloseWriter();
    const fs::path path = logRoot / DateTimeUtil::LocalYearMonthDay(timestamp) /
                          (DateTimeUtil::LocalYearMonthDayHour(timestamp) + ".log");
    try {
        FileUtility::CreateFileDirectory(path);
    } catch (const std::exception& error) {
        ReportLater("MiniLogger: cannot create " + path.parent_path().string() + ": " + error.what());
        return false;
    }
    bool created = false;
    if (!writer.Open(path, created)) {
        ReportLater("MiniLogger: cannot open " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    openPath = path;
    openHour = hour;
    if (!created && HourFileHandle::EndsMidLine(path)) out += '\n';
    return created;
}

void MiniLogger::State::Serialize(TimePoint timestamp, std::int32_t level, std::string_view content) {
    if (!writer.IsOpen()) return;  // nowhere to write: the line is dropped
    // Lines come in bursts within one second: its "yy-MM-dd HH:mm:ss." is formatted once.
    const auto second = std::chrono::floor<std::chrono::seconds>(timestamp);
    if (stampSecond != second) {
        stampPrefix.clear();
        DateTimeUtil::AppendDetailedTime(second, stampPrefix);
        stampPrefix.resize(stampPrefix.size() - 3);  // without the milliseconds
        stampSecond = second;
    }
    const auto millisecond =
        static_cast<int>((std::chrono::floor<std::chrono::milliseconds>(timestamp) - second).count());
    // The head "yy-MM-dd HH:mm:ss.fff [level] " is put together here and appended in one go.
    std::array<char, 64> head;  // filled from the front before it is read
    char* at = std::copy(stampPrefix.begin(), stampPrefix.end(), head.data());
    *at++ = static_cast<char>('0' + millisecond / 100);
    *at++ = static_cast<char>('0' + millisecond / 10 % 10);
    *at++ = static_cast<char>('0' + millisecond % 10);
    if (level != 0) {
        *at++ = ' ';
        *at++ = '[';
        at = std::to_chars(at, head.data() + head.size(), level).ptr;
        *at++ = ']';
    }
    *at++ = ' ';
    out.append(head.data(), at);
    out += content;
    out += '\n';
}

void MiniLogger::State::WriteOut() {
    if (out.empty()) return;
    if (writer.IsOpen() && !writer.Write(out)) {
        ReportLater("MiniLogger: cannot write " + openPath.string() + ": " + std::strerror(errno));
        CloseWriter();
    } else {
        failureReported = false;
    }
    out.clear();
}

void MiniLogger::Close() {
    State& state = GetState();
    {
        const engine::RecursiveMutexLock guard(state.lock);
        state.WriteOut();
        state.CloseWriter();
    }
    state.ReportPending();
}

void MiniLogger::State::CloseWriter() {
    writer.Reset();
    openPath.clear();
    openHour.reset();
}

void MiniLogger::State::ReportLater(std::string problem) {
    failedThisFlush = true;
    if (failureReported) return;
    failureReported = true;
    report = std::move(problem);
    reportWaiting.store(true, std::memory_order_release);
}

void MiniLogger::State::ReportPending() {
    if (!reportWaiting.load(std::memory_order_acquire)) return;
    std::string problem;
    {
        const engine::RecursiveMutexLock guard(lock);
        problem.swap(report);
        reportWaiting.store(false, std::memory_order_relaxed);
    }
    // Outside the lock: a console listener may log again.
    if (!problem.empty()) engine::CurrentConsole().Error(problem);
}

void MiniLogger::MainThreadLogHandler(const std::string& condition, const std::string& stackTrace,
                                      engine::LogType type) {
    if (type != engine::LogType::Exception) return;
    State& state = GetState();
    {
        const engine::RecursiveMutexLock guard(state.lock);
        if (!state.initialized) return;
        try {
            state.Append(UtcNow(), 3, condition + "\n" + stackTrace);
            state.lastExceptionTag = condition;
        } catch (...) {
        }
    }
    state.ReportPending();
}

std::optional<std::string> MiniLogger::LastExceptionTag() {
    State& state = GetState();
    const engine::RecursiveMutexLock guard(state.lock);
    return state.lastExceptionTag;
}

void MiniLogger::SetLastExceptionTag(std::optional<std::string> tag) {
    State& state = GetState();
    const engine::RecursiveMutexLock guard(state.lock);
    state.lastExceptionTag = std::move(tag);
}

std::string MiniLogger::Separator() {
    State& state = GetState();
    const engine::RecursiveMutexLock guard(state.lock);
    return state.separator;
}

void MiniLogger::ResetForTesting() {
    State& state = GetState();
    const engine::RecursiveMutexLock guard(state.lock);
    if (state.console == &engine::CurrentConsole()) state.console->RemoveListener(state.listener);
    state.console = nullptr;
    state.listener = 0;
    state.CloseWriter();
    state.InitItems();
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

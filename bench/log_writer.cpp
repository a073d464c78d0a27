// Lines per second into the hourly log file (`MiniLogger::AppendLog` with the per-frame `Update`), on
// one thread and on four, beside the same lines, each stamped when it is written, written with plain
// `fwrite` in the same run; and the cost of a log call whose level the log sink filters out of the
// console. The "vs_fwrite" counter is our figure divided by the anchor's with the same number of
// threads.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/RatioReporter.h"
#include "core/BLog.h"
#include "hub/GameEntity.h"
#include "hub/log/DateTimeUtil.h"
#include "hub/log/MiniLogger.h"
#include "platform/engine/Engine.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kContent = "NetworkManager::OnReceive cmd=10023 seq=4711 len=286 elapsed=12ms";

// A scratch folder for one run, removed afterwards.
fs::path Scratch() {
    static const fs::path path = fs::temp_directory_path() / ("bench-log-" + std::to_string(::getpid()));
    return path;
}

// Lines per second of the anchor, by thread count, from this run.
std::map<int, double>& AnchorRates() {
    static std::map<int, double> rates;
    return rates;
}

// Times the loop on thread 0, where the threads' loops start and end together.
struct LoopTimer {
    Clock::time_point start;
    double Rate(const benchmark::State& state) const {
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return static_cast<double>(state.iterations()) * state.threads() / seconds;
    }
};

std::FILE* anchorFile = nullptr;

// The line the log writer writes, stamped with the time it is written: like any logger, the anchor
// reads the clock for every line. The date and time up to the second are formatted once per second,
// the milliseconds written into the line in place.
class StampedLine {
public:
    const std::string& At(std::chrono::system_clock::time_point now) {
        const auto second = std::chrono::floor<std::chrono::seconds>(now);
        if (second != second_) {
            line_ = bingo::DateTimeUtil::LocalDetailedTime(second) + " [2] " + kContent + "\n";
            second_ = second;
        }
        const auto millisecond =
            static_cast<int>((std::chrono::floor<std::chrono::milliseconds>(now) - second).count());
        line_[kMillisecondsAt] = static_cast<char>('0' + millisecond / 100);
        line_[kMillisecondsAt + 1] = static_cast<char>('0' + millisecond / 10 % 10);
        line_[kMillisecondsAt + 2] = static_cast<char>('0' + millisecond % 10);
        return line_;
    }

private:
    static constexpr std::size_t kMillisecondsAt = std::string_view("yy-MM-dd HH:mm:ss.").size();
    std::chrono::sys_seconds second_{};
    std::string line_;
};

void BM_Fwrite(benchmark::State& state) {
    if (state.thread_index() == 0) {
        fs::create_directories(Scratch());
        anchorFile = std::fopen((Scratch() / "anchor.log").c_str(), "ab");
    }
    StampedLine line;
    LoopTimer timer{Clock::now()};
    for (auto _ : state) {
        const std::string& text = line.At(std::chrono::system_clock::now());
        std::fwrite(text.data(), 1, text.size(), anchorFile);
    }
    if (state.thread_index() == 0) {
        std::fflush(anchorFile);
        AnchorRates()[state.threads()] = timer.Rate(state);
        std::fclose(anchorFile);
        fs::remove_all(Scratch());
    }
    state.SetItemsProcessed(state.iterations());
}

std::unique_ptr<engine::Engine> engineForRun;

void BM_MiniLogger(benchmark::State& state) {
    if (state.thread_index() == 0) {
        engine::EngineConfig config;
        config.persistentDataPath = Scratch();
        engineForRun = std::make_unique<engine::Engine>(std::move(config));
        bingo::MiniLogger::ResetForTesting();
        bingo::MiniLogger::Init("bench");
    }
    LoopTimer timer{Clock::now()};
    std::int64_t n = 0;
    for (auto _ : state) {
        bingo::MiniLogger::AppendLog(2, kContent);
        // A frame now and then on the main thread; between frames the full buffer flushes itself.
        if (state.thread_index() == 0 && (++n & 4095) == 0) bingo::MiniLogger::Update();
    }
    if (state.thread_index() == 0) {
        bingo::MiniLogger::Update();
        const double rate = timer.Rate(state);
        const double anchor = AnchorRates()[state.threads()];
        state.counters["vs_fwrite"] = anchor > 0 ? rate / anchor : 0.0;
        bingo::MiniLogger::ResetForTesting();
        engineForRun.reset();
        fs::remove_all(Scratch());
    }
    state.SetItemsProcessed(state.iterations());
}

// A plain line in a release build: the sink keeps it off the console by its level, and no log writer
// is attached, so this is the price of the call itself.
void BM_FilteredLogCall(benchmark::State& state) {
    engine::EngineConfig config;
    auto engine = std::make_unique<engine::Engine>(std::move(config));
    bingo::BLog::ResetForTesting();
    bingo::BLog::RegisterCallback(&bingo::GameEntity::LogSink);
    LoopTimer timer{Clock::now()};
    for (auto _ : state) {
        bingo::BLog::Log(kContent);
    }
    // Calls per second over lines per second of the one-thread anchor.
    state.counters["vs_fwrite"] = timer.Rate(state) / AnchorRates()[1];
    bingo::BLog::ResetForTesting();
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Fwrite)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_MiniLogger)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(BM_FilteredLogCall)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bingo::bench::RunWithRatios(
        argc, argv,
        {{"BM_MiniLogger/real_time/threads:1", "BM_Fwrite/real_time/threads:1", 0.8},
         {"BM_MiniLogger/real_time/threads:4", "BM_Fwrite/real_time/threads:4", 0.8},
         {"BM_FilteredLogCall/real_time", "BM_Fwrite/real_time/threads:1", 0}});
}

// The logging front door: a line that no sink keeps (the figure to hold is at most 3 ns), and a
// line handed to a sink that writes it to a file, beside fwrite of the same line.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "core/BLog.h"

namespace {

constexpr const char* kLine = "PackageManager: bundle ui/main.bundle loaded from the cache";

void BM_BLogNoSink(benchmark::State& state) {
    bingo::BLog::ResetForTesting();
    for (auto _ : state) bingo::BLog::Log(kLine);
}

// The same cost floor for any front door: a call into the shared library that does nothing.
void BM_EmptyCall(benchmark::State& state) {
    void (*volatile call)(std::string_view) = [](std::string_view) {};
    for (auto _ : state) call(kLine);
}

void BM_BLogToFileSink(benchmark::State& state) {
    bingo::BLog::ResetForTesting();
    std::FILE* file = std::fopen("/dev/null", "w");
    bingo::BLog::RegisterCallback([file](bingo::ELogLevel, const std::string& text) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fputc('\n', file);
    });
    for (auto _ : state) bingo::BLog::Log(kLine);
    bingo::BLog::ResetForTesting();
    std::fclose(file);
}

void BM_Fwrite(benchmark::State& state) {
    std::FILE* file = std::fopen("/dev/null", "w");
    const std::string line = kLine;
    for (auto _ : state) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
    }
    std::fclose(file);
}

BENCHMARK(BM_BLogNoSink);
BENCHMARK(BM_EmptyCall);
BENCHMARK(BM_BLogToFileSink);
BENCHMARK(BM_Fwrite);

}  // namespace

int main(int argc, char** argv) {
    return bingo::bench::RunWithRatios(
        argc, argv, {{"BM_BLogNoSink", "BM_EmptyCall", 0}, {"BM_BLogToFileSink", "BM_Fwrite", 0}});
}

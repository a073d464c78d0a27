// Reading a whole file the way bundles and manifests are read, beside fread into a buffer sized
// from the file, on the same file from the page cache.
#include "platform/packages/FileStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bench/RatioReporter.h"

namespace {

// Creates the file on the first call for a size and hands back the same path afterwards, so both
// benchmarks read one file and main can call it again to find what to delete. The process id in
// the name keeps concurrent runs apart.
std::filesystem::path SampleFile(std::size_t size) {
    auto path = std::filesystem::temp_directory_path() /
                ("bench-filestore-" + std::to_string(::getpid()) + "-" + std::to_string(size));
    if (!std::filesystem::exists(path)) {
        std::string bytes(size, '\0');
        // The cast keeps the low byte, so the content runs 17, 148, 23 and repeats every 256
        // bytes.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + 17);
        // The temporary stream closes at the end of this statement, so the data is written out
        // before a reader opens the path.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
    }
    return path;
}

void ReportBytes(benchmark::State& state, std::size_t size) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}

void BM_FileStoreRead(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const auto path = SampleFile(size);
    for (auto _ : state) {
        auto bytes = pkg::FileStore::Read(path);
        benchmark::DoNotOptimize(bytes->data());
    }
    ReportBytes(state, size);
}

void BM_Fread(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const auto path = SampleFile(size);
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        struct stat info {};
        ::fstat(::fileno(file), &info);
        // Allocated and zero-filled inside the timed loop, so the anchor pays for a new buffer on
        // each read.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
        const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(bytes.data());
    }
    ReportBytes(state, size);
}

// The arguments become name suffixes, 64 << 10 giving "/65536"; the pairs in main must spell them
// the same, or the reporter skips the ratio.
BENCHMARK(BM_FileStoreRead)->Arg(64 << 10)->Arg(16 << 20);
BENCHMARK(BM_Fread)->Arg(64 << 10)->Arg(16 << 20);

}  // namespace

int main(int argc, char** argv) {
    const int result = bingo::bench::RunWithRatios(argc, argv,
                                                   {{"BM_FileStoreRead/65536", "BM_Fread/65536", 0.9},
                                                    {"BM_FileStoreRead/16777216", "BM_Fread/16777216", 0.9}});
    // These sizes must match the registered arguments, or sample files stay behind.
    for (const std::size_t size : {std::size_t{64} << 10, std::size_t{16} << 20}) {
        std::filesystem::remove(SampleFile(size));
    }
    return result;
}

// The resumable download of a 64 MiB file from the development server beside the curl program
// fetching the same URL in the same run, and the cost of resuming after a cut at half the file.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/AssetsFileSystem.h"
#include "core/utilities/CryptoUtility.h"
#include "devserver/DevServer.h"
#include "platform/engine/Engine.h"
#include "platform/web/WebService.h"
#include "updater/HttpDownloadComponent.h"

extern char** environ;

namespace {

using bingo::AssetsFileSystem;
using bingo::HttpDownloadComponent;
using tessaro::core::utilities::CryptoUtility;
using tessaro::core::utilities::HashType;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kSize = 64u << 20;
constexpr std::size_t kCut = kSize / 2;

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

// A folder of its own under the temporary directory, served by the development server, with an
// engine whose writable root lies beside it.
class Download : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        root_ = std::filesystem::temp_directory_path() / ("bench-download-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "content");
        bytes_.resize(kSize);
        std::mt19937 generator(7);
        for (auto& byte : bytes_) byte = static_cast<char>(generator());
        std::ofstream(root_ / "content" / "big.bin", std::ios::binary).write(bytes_.data(), kSize);
        md5_ = CryptoUtility::GetHash(root_ / "content" / "big.bin", HashType::MD5);

        server_ = std::make_unique<bingo::devserver::DevServer>(root_ / "content");
        server_->Start();
        engine::EngineConfig config;
        config.persistentDataPath = root_ / "persistent";
        config.streamingAssetsPath = root_ / "streaming";
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        AssetsFileSystem::ResetForTesting();
        core_ = &engine_->CreateObject("downloader").AddComponent<HttpDownloadComponent>();
        target_ = AssetsFileSystem::GetWritePath("big.bin", false, std::nullopt).value();
        partial_ = HttpDownloadComponent::TemporaryPathFor(target_, md5_).value();
    }
    void TearDown(const benchmark::State&) override {
        engine_.reset();
        server_->Stop();
        server_.reset();
        AssetsFileSystem::ResetForTesting();
        std::filesystem::remove_all(root_);
    }

protected:
    std::string Url() const { return server_->Url("/big.bin"); }

    // Runs frames as a game does, waiting on the network between them, until the one report.
    bool RunDownload() {
        std::filesystem::remove(target_);
        bool reported = false;
        bool success = false;
        core_->Download(Url(), target_, md5_, [&](bool ok) {
            reported = true;
            success = ok;
        });
        while (!reported) {
            web::WebService::Of(*engine_).WaitForActivity(std::chrono::milliseconds(5));
            engine_->RunFrame();
        }
        return success;
    }

    // The curl program, started without a shell, writing the same URL to a file.
    bool RunCurl() {
        const std::string out = (root_ / "curl.bin").string();
        const std::string url = Url();
        std::vector<char*> argv{const_cast<char*>("curl"),
                                const_cast<char*>("-s"),
                                const_cast<char*>("-f"),
                                const_cast<char*>("-o"),
                                const_cast<char*>(out.c_str()),
                                const_cast<char*>(url.c_str()),
                                nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return false;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::file_size(out) == kSize;
    }

    // The body bytes the GETs recorded so far asked for: the whole file, or the rest after a range start.
    std::uint64_t FetchedBytes() const {
        std::uint64_t fetched = 0;
        for (const auto& request : server_->Requests().ForPath("/big.bin")) {
            if (request.method != "GET") continue;
            const auto range = request.Header("Range");
            fetched += range ? kSize - std::stoull(range->substr(6)) : kSize;
        }
        return fetched;
    }

    // What a cut at half the file leaves behind: the first half in the partial file.
    void LeaveHalf() {
        std::filesystem::create_directories(std::filesystem::path(partial_).parent_path());
        std::ofstream(partial_, std::ios::binary | std::ios::trunc).write(bytes_.data(), kCut);
    }

    std::filesystem::path root_;
    std::vector<char> bytes_;
    std::string md5_;
    std::unique_ptr<bingo::devserver::DevServer> server_;
    std::unique_ptr<engine::Engine> engine_;
    HttpDownloadComponent* core_ = nullptr;
    std::string target_;
    std::string partial_;
};

// Each iteration fetches the file both ways, in turn; the ratio is ours over curl's throughput.
BENCHMARK_DEFINE_F(Download, VersusCurl)(benchmark::State& state) {
    double ours = 0.0;
    double curl = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!RunDownload()) {
            state.SkipWithError("the download failed");
            return;
        }
        const auto middle = Clock::now();
        if (!RunCurl()) {
            state.SkipWithError("curl failed");
            return;
        }
        ours += Seconds(middle - start);
        curl += Seconds(Clock::now() - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    const double mib = static_cast<double>(state.iterations()) * static_cast<double>(kSize) / (1 << 20);
    state.counters["ours_MiB/s"] = mib / ours;
    state.counters["curl_MiB/s"] = mib / curl;
    state.counters["ratio"] = curl / ours;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kSize));
}
BENCHMARK_REGISTER_F(Download, VersusCurl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Resuming after a cut at 50% against a fresh download in the same run: only the missing half moves.
BENCHMARK_DEFINE_F(Download, ResumeAfterCut)(benchmark::State& state) {
    double resumed = 0.0;
    double fresh = 0.0;
    std::uint64_t fetched = 0;
    for (auto _ : state) {
        server_->Requests().Clear();
        LeaveHalf();
        const auto start = Clock::now();
        const bool resumedOk = RunDownload();
        const auto middle = Clock::now();
        fetched += FetchedBytes();
        const bool freshOk = RunDownload();
        if (!resumedOk || !freshOk) {
            state.SkipWithError("a download failed");
            return;
        }
        resumed += Seconds(middle - start);
        fresh += Seconds(Clock::now() - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    state.counters["fetched_MiB_per_resume"] =
        static_cast<double>(fetched) / static_cast<double>(state.iterations()) / (1 << 20);
    state.counters["time_resumed/fresh"] = resumed / fresh;
}
BENCHMARK_REGISTER_F(Download, ResumeAfterCut)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// The start-up as bingo-shell runs it, from the program's first step (the embedded server, the
// settings, the engine and the first scene) to the hand-over to the game module and to the module's
// `SystemsInitSuccess`, on a warm cache and on a cold one.
//
// The engine's clock is manual and moves 1/60 s per frame, and frames run back to back. The game time
// is then the part the start-up must wait whatever its speed (its fixed waits, in whole frames at 60
// per second), and the wall time is the rest: the shell's own work and the loopback transfers. A paced
// run at 60 frames per second takes the game time, plus the rest where a frame's work overruns it.
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/EmbeddedServer.h"
#include "app/FirstScene.h"
#include "app/ScriptedPlayer.h"
#include "app/SettingsOverlay.h"
#include "bench/RatioReporter.h"
#include "core/BLog.h"
#include "core/HttpRequest.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/SimulatedVessaSdk.h"
#include "platform/engine/Engine.h"
#include "platform/web/WebService.h"
#include "startup/log/LogUpload.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMaxFrames = 6000;
// The waits the start-up makes whatever its speed: the environment step, the closing animation, the
// three one-frame waits of the start routine, and, per document fetch, the fetch's polling interval.
constexpr double kEnvironmentWait = 0.1;
constexpr double kClosingAnimation = 0.1 + 0.1 + 0.2;
constexpr int kOneFrameWaits = 3;
constexpr double kRestTarget = 0.100;
constexpr double kColdAllowance = 0.050;

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }
double Milliseconds(double seconds) { return seconds * 1000.0; }

struct Figures {
    bool reached = false;
    double restToHandOver = 0;  // wall seconds
    double restToInitSuccess = 0;
    int framesToHandOver = 0;
    int framesToInitSuccess = 0;
    int documentFetches = 0;
    std::vector<std::string> bundlePaths;  // the bundles fetched, as URL paths
    std::uint64_t bundleBytes = 0;

    double GameTimeToHandOver() const { return framesToHandOver * kFrameSeconds; }
    double GameTimeToInitSuccess() const { return framesToInitSuccess * kFrameSeconds; }
    double FixedWaits() const {
        return kEnvironmentWait + kClosingAnimation + kOneFrameWaits * kFrameSeconds +
               documentFetches * bingo::HttpRequest::kPollSeconds;
    }
};

// One start-up in this process on `dataDir` (a fresh folder: a cold cache), run until
// `SystemsInitSuccess`.
Figures RunStartupHere(const fs::path& dataDir) {
    Figures figures;
    std::atomic<bool> handedOver{false};
    std::atomic<bool> initSucceeded{false};
    const auto start = Clock::now();

    bingo::app::EmbeddedServer server;
    server.Start();
    bingo::LogUpload::SetUploadHost(server.BaseUrl());
    const fs::path overlay = dataDir / "server-settings";
    bingo::app::SettingsOverlay::Write(overlay, server.BaseUrl(), BINGO_DATA_DIR,
                                       bingo::app::EmbeddedServer::BuiltContent());
    bingo::BLog::RegisterCallback([&](bingo::ELogLevel, const std::string& text) {
        if (text == "GameEntity::OnCodePatchAvailable") handedOver = true;
        if (text == "GameEntity::OnSystemsInitSuccess") initSucceeded = true;
    });
    engine::EngineConfig config;
    config.manualClock = true;
    config.persistentDataPath = dataDir / "persistent";
    config.streamingAssetsPath =
        bingo::app::SettingsOverlay::StreamingAssets(bingo::app::EmbeddedServer::BuiltContent());
    config.builtinOverlayPath = overlay;
    auto engine = std::make_unique<engine::Engine>(std::move(config));
    auto sdk = std::make_shared<android::SimulatedVessaSdk>();
    auto bridge = std::make_unique<android::JavaBridge>(sdk);
    std::ostringstream discarded;
    bingo::app::BuildFirstScene(*engine, discarded);
    bingo::app::ScriptedPlayer player(discarded);

    int frame = 0;
    while (frame < kMaxFrames && !initSucceeded) {
        player.Act(*engine);
        sdk->WaitIdle();
        web::WebService::Of(*engine).WaitForActivity(std::chrono::milliseconds(1));
        engine->Step(kFrameSeconds);
        ++frame;
        if (handedOver && figures.framesToHandOver == 0) {
            figures.framesToHandOver = frame;
            figures.restToHandOver = Seconds(Clock::now() - start);
        }
    }
    figures.reached = initSucceeded && handedOver;
    figures.framesToInitSuccess = frame;
    figures.restToInitSuccess = Seconds(Clock::now() - start);

    for (const auto& request : server.Server().Requests().All()) {
        if (request.path.find("/vantor/") != std::string::npos) ++figures.documentFetches;
        if (request.path.ends_with(".bundle")) {
            figures.bundlePaths.push_back(request.path);
            std::error_code error;
            figures.bundleBytes +=
                fs::file_size(server.Server().ContentRoot() / request.path.substr(1), error);
        }
    }
    engine->Quit();
    sdk->Stop();
    return figures;
}

// The figures travel from the child as text: the numbers on the first line, then one bundle path a line.
std::string Encode(const Figures& figures) {
    std::ostringstream out;
    out.precision(17);
    out << figures.reached << ' ' << figures.restToHandOver << ' ' << figures.restToInitSuccess << ' '
        << figures.framesToHandOver << ' ' << figures.framesToInitSuccess << ' ' << figures.documentFetches
        << ' ' << figures.bundleBytes << '\n';
    for (const std::string& path : figures.bundlePaths) out << path << '\n';
    return out.str();
}

Figures Decode(const std::string& text) {
    std::istringstream in(text);
    Figures figures;
    in >> figures.reached >> figures.restToHandOver >> figures.restToInitSuccess >>
        figures.framesToHandOver >> figures.framesToInitSuccess >> figures.documentFetches >>
        figures.bundleBytes;
    if (!in) throw std::runtime_error("the start-up's child process reported nothing");
    for (std::string path; in >> path;) figures.bundlePaths.push_back(path);
    return figures;
}

// One start-up in a child process of its own, as a real start is: the shell's process-wide state is
// new each time, and nothing it leaves behind reaches the next run.
Figures RunStartup(const fs::path& dataDir) {
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(channel[0]);
        std::string text;
        try {
            text = Encode(RunStartupHere(dataDir));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "bench_startup: %s\n", error.what());
        }
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t step = ::write(channel[1], text.data() + sent, text.size() - sent);
            if (step <= 0) break;
            sent += static_cast<std::size_t>(step);
        }
        ::_exit(0);  // no exit handlers: the child shares the parent's, and has reported
    }
    ::close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return Decode(text);
}

// A folder of its own for each cold start; the warm cache is the first one's.
class Folders {
public:
    Folders() : root_(fs::temp_directory_path() / ("bench-startup-" + std::to_string(::getpid()))) {}
    ~Folders() {
        std::error_code error;
        fs::remove_all(root_, error);
    }
    fs::path Fresh() {
        fs::path folder = root_ / std::to_string(next_++);
        fs::create_directories(folder);
        return folder;
    }

private:
    fs::path root_;
    int next_ = 0;
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

// The warm cache: a folder that one start-up filled, and what that cold start fetched.
struct Warm {
    fs::path folder;
    Figures cold;
};

const Warm& TheWarmCache() {
    static const Warm warm = [] {
        Warm made{TheFolders().Fresh(), {}};
        made.cold = RunStartup(made.folder);
        return made;
    }();
    return warm;
}

bool Check(benchmark::State& state, const Figures& figures) {
    if (!figures.reached) state.SkipWithError("the start-up did not reach the game module");
    return figures.reached;
}

// What the start-up takes beyond its fixed waits, warm cache.
void WarmRest(benchmark::State& state) {
    const Warm& warm = TheWarmCache();
    Figures figures;
    double toInitSuccess = 0;
    for (auto _ : state) {
        figures = RunStartup(warm.folder);
        if (!Check(state, figures)) return;
        state.SetIterationTime(figures.restToHandOver);
        toInitSuccess += figures.restToInitSuccess;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["rest_ms_to_SystemsInitSuccess"] = Milliseconds(toInitSuccess / runs);
    state.counters["bundles_fetched"] = static_cast<double>(figures.bundlePaths.size());
    state.SetLabel("target: under 100 ms to the hand-over");
}

// The fixed part of the same start-up, in game time: what it waits whatever its speed.
void WarmMandated(benchmark::State& state) {
    const Warm& warm = TheWarmCache();
    Figures figures;
    for (auto _ : state) {
        figures = RunStartup(warm.folder);
        if (!Check(state, figures)) return;
        state.SetIterationTime(figures.GameTimeToHandOver());
    }
    const double waits = figures.FixedWaits();
    state.counters["frames_to_hand_over"] = figures.framesToHandOver;
    state.counters["frames_to_SystemsInitSuccess"] = figures.framesToInitSuccess;
    state.counters["game_ms_to_SystemsInitSuccess"] = Milliseconds(figures.GameTimeToInitSuccess());
    state.counters["waits_ms"] = Milliseconds(waits);
    state.counters["document_fetches"] = figures.documentFetches;
    // Whole frames: each wait ends at a frame, and each step that waits on an answer or an event
    // goes on at the next frame.
    state.counters["frames_beyond_waits_ms"] = Milliseconds(figures.GameTimeToHandOver() - waits);
}

// The target, as a figure of the ratio table: the rest must stay under it.
void RestBudget(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(kRestTarget);
}

// What a cold cache adds to the rest: a cold start and then a warm one on the folder it filled.
void ColdExtra(benchmark::State& state) {
    std::uint64_t bytes = 0;
    double cold = 0;
    for (auto _ : state) {
        const fs::path folder = TheFolders().Fresh();
        const Figures first = RunStartup(folder);
        const Figures second = RunStartup(folder);
        if (!Check(state, first) || !Check(state, second)) return;
        if (!second.bundlePaths.empty()) {
            state.SkipWithError("the second start-up downloaded again");
            return;
        }
        state.SetIterationTime(std::max(first.restToHandOver - second.restToHandOver, 1e-6));
        bytes = first.bundleBytes;
        cold += first.restToHandOver;
        std::error_code error;
        fs::remove_all(folder, error);
    }
    state.counters["bundle_bytes"] = static_cast<double>(bytes);
    state.counters["cold_rest_ms"] = Milliseconds(cold / static_cast<double>(state.iterations()));
    state.SetLabel("target: at most the loopback transfer plus 50 ms");
}

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// The anchor of the cold start: the bundles it fetched, fetched by libcurl one after another over
// one connection from the same server, plus the 50 ms allowed.
void LoopbackTransferPlusAllowance(benchmark::State& state) {
    const Warm& warm = TheWarmCache();
    bingo::app::EmbeddedServer server;
    server.Start();
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    double transfer = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const std::string& path : warm.cold.bundlePaths) {
            curl_easy_setopt(curl, CURLOPT_URL, server.Server().Url(path).c_str());
            if (curl_easy_perform(curl) != CURLE_OK) {
                state.SkipWithError("curl failed");
                break;
            }
        }
        const double seconds = Seconds(Clock::now() - start);
        transfer += seconds;
        state.SetIterationTime(seconds + kColdAllowance);
    }
    curl_easy_cleanup(curl);
    server.Stop();
    state.counters["transfer_ms"] = Milliseconds(transfer / static_cast<double>(state.iterations()));
    state.counters["bundles"] = static_cast<double>(warm.cold.bundlePaths.size());
}

// Each figure is a time the benchmark takes itself: wall or game time, or a target.
void Register(const char* name, void (*body)(benchmark::State&), int iterations) {
    benchmark::RegisterBenchmark(name, body)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
}

}  // namespace

int main(int argc, char** argv) {
    Register("Startup/WarmRest", &WarmRest, 10);
    Register("Startup/WarmMandated", &WarmMandated, 10);
    Register("Startup/RestBudget", &RestBudget, 1);
    Register("Startup/ColdExtra", &ColdExtra, 5);
    Register("Startup/LoopbackTransferPlus50ms", &LoopbackTransferPlusAllowance, 5);
    return bingo::bench::RunWithRatios(
        argc, argv,
        {{"Startup/WarmRest/iterations:10/manual_time", "Startup/RestBudget/iterations:1/manual_time", 1.0},
         {"Startup/WarmRest/iterations:10/manual_time", "Startup/WarmMandated/iterations:10/manual_time", 0},
         {"Startup/ColdExtra/iterations:5/manual_time",
          "Startup/LoopbackTransferPlus50ms/iterations:5/manual_time", 1.0}});
}

// The web layer beside the curl program on the same URLs, with frames at the shell's 60 per second:
// a 64 MiB download (curl's end seen on the same frames), 1,000 small requests sent at once (curl
// with 50 at a time), and the peak memory of the 64 MiB download. The development server runs as a
// process of its own, so that only the client's memory is measured.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/RatioReporter.h"
#include "platform/engine/Engine.h"
#include "platform/web/Request.h"

// Both spawn calls below pass this on, so the children get this process's environment; POSIX
// leaves its declaration to the program.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kBigSize = 64u << 20;
constexpr int kRequests = 1000;
// Integer division: 16,666,666 ns a frame.
constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / 60);

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

// Starts `args` without a shell; its process id, or 0 when it cannot start.
pid_t StartProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

// Whether the program ended, once it has: true when its exit status is 0. With `wait` false it
// answers none at once while the program still runs.
std::optional<bool> Ended(pid_t pid, bool wait) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, wait ? 0 : WNOHANG);
    if (ended == 0) return std::nullopt;
    return ended == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts `args` without a shell and waits for it; true when its exit status is 0.
bool RunProgram(const std::vector<std::string>& args) {
    const pid_t pid = StartProgram(args);
    return pid != 0 && Ended(pid, true).value_or(false);
}

// The peak resident set of `args`, in KiB, through the time program: a child started from here
// would count this process's pages as its own until it runs its program.
long PeakOfProgram(const std::vector<std::string>& args, const std::filesystem::path& report) {
    std::vector<std::string> timed{"/usr/bin/time", "-f", "%M", "-o", report.string()};
    timed.insert(timed.end(), args.begin(), args.end());
    // The time program exits with the status of what it ran, so a failed curl yields 0 here
    // instead of the peak of a broken download.
    if (!RunProgram(timed)) return 0;
    long peak = 0;
    // A report that cannot be opened or parsed leaves `peak` at 0, which the caller takes as
    // failure.
    std::ifstream(report) >> peak;
    return peak;
}

int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    close(probe);
    return bound ? ntohs(address.sin_port) : 0;
}

// Makes one connection attempt and drops it at once; the constructor of Site polls with it to
// learn when the server is listening.
bool Accepts(int port) {
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected = connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(client);
    return connected;
}

// A folder with the files to fetch, published by the development server program beside this one.
class Site {
public:
    Site() {
        // The process id keeps the folders of two runs at the same time apart.
        root_ = std::filesystem::temp_directory_path() / ("bench-web-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "content");
        std::string bytes(kBigSize, '\0');
        // The fixed seed gives the same 64 MiB in every run; each byte is the low 8 bits of one
        // draw.
        std::mt19937 generator(7);
        for (auto& byte : bytes) byte = static_cast<char>(generator());
        std::ofstream(root_ / "content" / "big.bin", std::ios::binary).write(bytes.data(), kBigSize);
        // BM_ThousandRequests checks for exactly these 512 bytes, so the two sizes must change
        // together.
        std::ofstream(root_ / "content" / "small.json", std::ios::binary) << std::string(512, 's');

        port_ = FreePort();
        // The link names the running binary, so the server is found beside it whatever the working
        // directory is.
        const auto program =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bingo-devserver";
        // Named locals, because `argv` keeps pointers into both strings until the spawn call has
        // returned.
        const std::string root = (root_ / "content").string();
        const std::string port = std::to_string(port_);
        std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("--root"),
                                const_cast<char*>(root.c_str()),    const_cast<char*>("--port"),
                                const_cast<char*>(port.c_str()),    nullptr};
        if (posix_spawn(&server_, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start " + program.string());
        // Up to 500 tries 10 ms apart, so the server gets about 5 seconds to start listening.
        for (int i = 0; i < 500 && !Accepts(port_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!Accepts(port_)) throw std::runtime_error("the development server does not answer");

        // Both engine folders lie under `root_`, beside "content", so they are not published and
        // go away with the rest of the folder.
        engine::EngineConfig config;
        config.persistentDataPath = root_ / "persistent";
        config.streamingAssetsPath = root_ / "streaming";
        engine_ = std::make_unique<engine::Engine>(std::move(config));
    }
    ~Site() {
        // The engine goes first, while its server is still up. Waiting after the signal reaps the
        // child and makes sure it has ended before its files are removed.
        engine_.reset();
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        std::filesystem::remove_all(root_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::filesystem::path& Root() const { return root_; }

    // The highest peaks seen, in MiB, for the table after the run.
    double oursPeakMiB = 0;
    double curlPeakMiB = 0;

    // Frames at 60 per second, as the shell runs them, until `done` holds after a frame.
    double RunFrames(const std::function<bool()>& done) {
        // The deadline advances in fixed steps from the start, not from the end of the last frame,
        // so small delays do not add up. After a 50 ms frame the next deadlines have already
        // passed, and frames run back to back until they catch up. The time is taken before the
        // sleep, so the last frame's wait is not counted.
        const auto start = Clock::now();
        auto next = start;
        for (;;) {
            engine_->RunFrame();
            if (done()) return Seconds(Clock::now() - start);
            next += kFrame;
            std::this_thread::sleep_until(next);
        }
    }

private:
    std::filesystem::path root_;
    int port_ = 0;
    pid_t server_ = 0;
    std::unique_ptr<engine::Engine> engine_;
};

// Holds the one Site for the benchmarks and for main, which must be able to look without creating
// it and to destroy it before returning.
std::unique_ptr<Site>& SiteHolder() {
    static std::unique_ptr<Site> site;
    return site;
}

// Made by the first benchmark that needs it, so that a filtered run makes none.
Site& TheSite() {
    auto& site = SiteHolder();
    if (!site) site = std::make_unique<Site>();
    return *site;
}

// The state is tested first, so the response is read only for a finished request. The size check
// catches a body cut short under status 200.
bool Fetched(const web::Request& request, std::size_t size) {
    return request.State() == web::RequestState::Finished && request.GetResponse()->statusCode == 200 &&
           request.GetResponse()->data.size() == size;
}

void BM_Download64MiB(benchmark::State& state) {
    Site& site = TheSite();
    for (auto _ : state) {
        const auto request = web::Request::Create(site.Url("/big.bin"));
        request->Send();
        const double seconds = site.RunFrames([&] { return request->IsDone(); });
        if (!Fetched(*request, kBigSize)) return state.SkipWithError("the download failed");
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBigSize));
}
// Iterations(3) and UseManualTime() become part of the reported name,
// "BM_Download64MiB/iterations:3/manual_time". The pairs in main match on that text, so a change
// here needs one there.
BENCHMARK(BM_Download64MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same frames run while curl downloads, and its end is seen at the first frame after it, as the
// web layer's completion is: both downloads are timed in whole frames of the same loop.
void BM_CurlDownload64MiB(benchmark::State& state) {
    Site& site = TheSite();
    for (auto _ : state) {
        const auto start = Clock::now();
        const pid_t curl = StartProgram({"curl", "-s", "-f", "-o", "/dev/null", site.Url("/big.bin")});
        if (curl == 0) return state.SkipWithError("curl failed");
        std::optional<bool> succeeded;
        site.RunFrames([&] { return (succeeded = Ended(curl, false)).has_value(); });
        if (!*succeeded) return state.SkipWithError("curl failed");
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBigSize));
}
BENCHMARK(BM_CurlDownload64MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The query makes every URL distinct, such as "/small.json?n=7", while the path names the same
// file.
std::string SmallUrl(int i) { return TheSite().Url("/small.json?n=" + std::to_string(i)); }

void BM_ThousandRequests(benchmark::State& state) {
    Site& site = TheSite();
    for (auto _ : state) {
        std::vector<std::shared_ptr<web::Request>> requests;
        requests.reserve(kRequests);
        for (int i = 0; i < kRequests; ++i) requests.push_back(web::Request::Create(SmallUrl(i)));
        std::size_t left = requests.size();
        for (const auto& request : requests) {
            request->SetOnFinished([&left](web::Request&) { --left; });
            request->Send();
        }
        const double seconds = site.RunFrames([&] { return left == 0; });
        for (const auto& request : requests) {
            if (!Fetched(*request, 512)) return state.SkipWithError("a request failed");
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_ThousandRequests)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CurlThousandRequests50AtATime(benchmark::State& state) {
    const auto config = TheSite().Root() / "thousand.curl";
    {
        // One url and output pair per request, written once before timing. The inner block closes
        // the file, so all of it is on disk before curl reads it.
        std::ofstream out(config);
        for (int i = 0; i < kRequests; ++i)
            out << "url = \"" << SmallUrl(i) << "\"\noutput = \"/dev/null\"\n";
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!RunProgram({"curl", "-s", "--no-progress-meter", "-f", "-Z", "--parallel-max", "50", "-K",
                         config.string()}))
            return state.SkipWithError("curl failed");
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}
BENCHMARK(BM_CurlThousandRequests50AtATime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// "VmRSS" or "VmHWM" of this process, in KiB.
long StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon makes the match exact. For "VmHWM:   71680 kB" the rest of the line goes to
        // stol, which skips the blanks and stops before the unit, giving 71680.
        if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

// The resident set's high-water mark is reset before the download; what it rose by is its peak.
void BM_MemoryFor64MiB(benchmark::State& state) {
    Site& site = TheSite();
    for (auto _ : state) {
        // The temporary stream closes at the end of this statement, so the reset has happened
        // before the baseline is read.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKiB("VmRSS");
        const auto request = web::Request::Create(site.Url("/big.bin"));
        request->Send();
        const double seconds = site.RunFrames([&] { return request->IsDone(); });
        // Read before curl runs and while the request still holds its body. With 30,000 KiB before
        // and a mark of 101,680, the rise is 71,680 KiB, or 70 MiB.
        const long peak = StatusKiB("VmHWM") - before;
        if (!Fetched(*request, kBigSize)) return state.SkipWithError("the download failed");
        // The report lies outside "content", so it is not published; each iteration overwrites it.
        const long curlPeak = PeakOfProgram({"curl", "-s", "-f", "-o", "/dev/null", site.Url("/big.bin")},
                                            site.Root() / "peak.txt");
        if (curlPeak == 0) return state.SkipWithError("curl failed");
        // The maximum lives in the Site, not in a local, because main prints it after the
        // benchmarks have run.
        site.oursPeakMiB = std::max(site.oursPeakMiB, static_cast<double>(peak) / 1024);
        site.curlPeakMiB = std::max(site.curlPeakMiB, static_cast<double>(curlPeak) / 1024);
        state.SetIterationTime(seconds);
    }
    state.counters["ours_peak_MiB"] = site.oursPeakMiB;
    state.counters["curl_peak_MiB"] = site.curlPeakMiB;
}
BENCHMARK(BM_MemoryFor64MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    const int result = bingo::bench::RunWithRatios(
        argc, argv,
        {{"BM_Download64MiB/iterations:3/manual_time", "BM_CurlDownload64MiB/iterations:3/manual_time", 0.95},
         {"BM_ThousandRequests/iterations:3/manual_time",
          "BM_CurlThousandRequests50AtATime/iterations:3/manual_time", 0.8}});
    // Memory is no time: the body over our peak, so that here too above the target is good.
    auto& site = SiteHolder();
    if (site && site->oursPeakMiB > 0) {
        const std::string ours = "web peak " + std::to_string(static_cast<int>(site->oursPeakMiB)) + " MiB";
        const std::string anchor =
            "64 MiB body (curl peak " + std::to_string(static_cast<int>(site->curlPeakMiB)) + " MiB)";
        const double ratio = 64.0 / site->oursPeakMiB;
        std::printf("%-40s %-40s %8.2f %8.2f%s\n", ours.c_str(), anchor.c_str(), ratio, 1 / 1.2,
                    ratio < 1 / 1.2 ? "  (below target)" : "");
    }
    site.reset();
    return result;
}

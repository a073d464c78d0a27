/*
 * Runs the shell as a program: parses the options, picks or starts a server, writes settings that
 * point at it, and drives the engine frame by frame until something ends the run. The settings
 * overlay must be on disk before the engine is built with its path, and the fault plan is applied
 * before the engine can send its first request. A signal only sets a flag, which the frame loop
 * polls. The exit code is 2 for a bad command line, 1 for an exception during the run and 0
 * otherwise.
 */
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "app/EmbeddedServer.h"
#include "app/FirstScene.h"
#include "app/InteractiveConsole.h"
#include "app/ScriptedPlayer.h"
#include "app/SettingsOverlay.h"
#include "app/ShellOptions.h"
#include "app/StartupFaults.h"
#include "core/BLog.h"
#include "hub/GameEntity.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/SimulatedVessaSdk.h"
#include "platform/engine/Engine.h"
#include "startup/log/LogUpload.h"

namespace {

// Written by the signal handler and read by the frame loop. The handler does nothing else, since
// very little is allowed inside one.
std::atomic<bool> interrupted{false};

void OnInterrupt(int /*signal*/) { interrupted = true; }

// Frames are paced to the app's target frame rate, 60 when it sets none.
std::chrono::nanoseconds FramePeriod(const engine::Application& application) {
    // A rate of zero or below counts as unset, which also keeps the division valid. At 60 the
    // period is 16,666,666 ns.
    const int rate = application.targetFrameRate > 0 ? application.targetFrameRate : 60;
    return std::chrono::nanoseconds(1'000'000'000 / rate);
}

// Every line of the shell as it happens (analytics events aside), from any thread.
void PrintShellLines() {
    // Static, because the callback stays registered after this function returns. The lock keeps
    // lines from different threads from mixing.
    static std::mutex printing;
    bingo::BLog::RegisterCallback([](bingo::ELogLevel level, const std::string& text) {
        if (text.starts_with("<TrackEvent>")) return;
        const std::lock_guard lock(printing);
        std::cout << (level == bingo::ELogLevel::Log       ? ""
                      : level == bingo::ELogLevel::Warning ? "warning: "
                                                           : "error: ")
                  << text << '\n'
                  << std::flush;
    });
}

int Run(const bingo::app::ShellOptions& options) {
    // Declared first and so destroyed last: the embedded server outlives the engine and the SDK,
    // which may still talk to it. It stays null with --server.
    std::unique_ptr<bingo::app::EmbeddedServer> embedded;
    std::string serverUrl;
    if (options.server) {
        serverUrl = *options.server;
    } else {
        embedded = std::make_unique<bingo::app::EmbeddedServer>();
        // The server listens on a free port, so its address is read only after Start.
        embedded->Start();
        // A plan that cannot be read throws from here, inside Run, so it ends the program with
        // exit code 1 and without the usage text.
        bingo::app::StartupFaults::Apply(options.faultPlan, *embedded,
                                         android::SimulatedVessaSdk::Profile{}.qpid);
        serverUrl = embedded->BaseUrl();
        // Done only for the embedded server; with --server the upload host is left as it is.
        bingo::LogUpload::SetUploadHost(serverUrl);
    }
    const std::filesystem::path overlay = options.dataDir / "server-settings";
    bingo::app::SettingsOverlay::Write(overlay, serverUrl, BINGO_DATA_DIR,
                                       bingo::app::EmbeddedServer::BuiltContent());
    std::cout << "bingo-shell: data in " << options.dataDir.string() << "; "
              << (embedded ? "embedded development server at " : "server at ") << serverUrl
              << (options.faultPlan.empty() ? "" : " with faults " + options.faultPlan) << "; "
              << (options.frames ? std::to_string(*options.frames) + " frames" : std::string("until quit"))
              << std::endl;

    engine::EngineConfig config;
    config.persistentDataPath = options.dataDir;
    config.streamingAssetsPath =
        bingo::app::SettingsOverlay::StreamingAssets(bingo::app::EmbeddedServer::BuiltContent());
    config.builtinOverlayPath = overlay;
    config.echoConsole = true;
    engine::Engine engine(std::move(config));
    // Set before the first scene is built, so that the start-up sees the chosen language from its
    // first frame.
    if (options.systemLanguage) engine.GetApplication().systemLanguage = *options.systemLanguage;
    PrintShellLines();
    bingo::GameEntity::SetDeveloperBuild(options.dev);
    // This machine has no Android side: the simulated platform SDK answers the SDK bridge. It is
    // stopped before the engine goes, so that nothing arrives from its thread once the engine is gone.
    auto sdk = std::make_shared<android::SimulatedVessaSdk>();
    // Failures and the session folder are set before the bridge exists, so the first call through
    // it already meets them.
    for (const auto operation : options.sdkFailing) sdk->SetFailing(operation, true);
    sdk->KeepSessionIn(options.dataDir);
    for (const std::string& error : sdk->StorageErrors()) std::cerr << "bingo-shell: " << error << "\n";
    android::JavaBridge javaBridge(sdk);
    bingo::app::BuildFirstScene(engine);
    bingo::app::InteractiveConsole console(STDIN_FILENO, std::cout);
    bingo::app::ScriptedPlayer player(std::cout);

    // Deadlines are added to a running total instead of being measured from the end of each frame,
    // so small delays do not build up. After a slow frame the deadline may already be past, and
    // sleep_until then returns at once until the loop has caught up.
    auto next = std::chrono::steady_clock::now();
    long frame = 0;
    const char* ending = "the frame budget was used";
    // With a budget of 0 the body never runs and the program goes straight to the shutdown.
    for (; !options.frames || frame < *options.frames; ++frame) {
        if (options.interactive) {
            console.Pump(engine);
        } else {
            player.Act(engine);
        }
        // Checked after the console or player has acted and before RunFrame, so a quit command or
        // a signal ends the run without another frame.
        if (interrupted || engine.HasQuit() || console.QuitRequested()) {
            ending = interrupted ? "interrupted" : "the app quit";
            break;
        }
        engine.RunFrame();
        next += FramePeriod(engine.GetApplication());
        std::this_thread::sleep_until(next);
    }
    if (!options.frames && !interrupted && !console.QuitRequested()) ending = "the app quit";
    // The engine quits while the SDK is still running; the SDK's stop follows, ahead of the engine
    // object's destruction at the end of this function.
    engine.Quit();
    sdk->Stop();
    std::cout << "bingo-shell: ended after " << frame << " frames (" << ending << ")" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bingo::app::ShellOptions options;
    try {
        options = bingo::app::ParseShellOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "bingo-shell: " << error.what() << "\n"
                  << bingo::app::ShellUsage(bingo::app::StartupFaults::Help());
        return 2;
    }
    if (options.showHelp) {
        std::cout << bingo::app::ShellUsage(bingo::app::StartupFaults::Help());
        return 0;
    }
    // Installed before Run, so a signal during the set-up is remembered and ends the loop on its
    // first pass, after which the normal shutdown follows.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::cerr << "bingo-shell: " << error.what() << "\n";
        return 1;
    }
}

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/FirstScene.h"
#include "app/ShellOptions.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/SimulatedVessaSdk.h"
#include "platform/engine/Engine.h"

namespace {

std::atomic<bool> interrupted{false};

void OnInterrupt(int /*signal*/) { interrupted = true; }

// Frames are paced to the app's target frame rate, 60 when it sets none.
std::chrono::nanoseconds FramePeriod(const engine::Application& application) {
    const int rate = application.targetFrameRate > 0 ? application.targetFrameRate : 60;
    return std::chrono::nanoseconds(1'000'000'000 / rate);
}

int Run(const bingo::app::ShellOptions& options) {
    engine::EngineConfig config;
    config.persistentDataPath = options.dataDir;
    config.streamingAssetsPath = std::filesystem::path(BINGO_DATA_DIR) / "streaming";
    config.echoConsole = true;
    engine::Engine engine(std::move(config));
    // This machine has no Android side: the simulated platform SDK answers the SDK bridge. It is
    // stopped before the engine goes, so that nothing arrives from its thread once the engine is gone.
    auto sdk = std::make_shared<android::SimulatedVessaSdk>();
    for (const auto operation : options.sdkFailing) sdk->SetFailing(operation, true);
    android::JavaBridge javaBridge(sdk);
    bingo::app::BuildFirstScene(engine);

    auto next = std::chrono::steady_clock::now();
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (interrupted || engine.HasQuit()) break;
        engine.RunFrame();
        next += FramePeriod(engine.GetApplication());
        std::this_thread::sleep_until(next);
    }
    engine.Quit();
    sdk->Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bingo::app::ShellOptions options;
    try {
        options = bingo::app::ParseShellOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "bingo-shell: " << error.what() << "\n" << bingo::app::ShellUsage();
        return 2;
    }
    if (options.showHelp) {
        std::cout << bingo::app::ShellUsage();
        return 0;
    }
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::cerr << "bingo-shell: " << error.what() << "\n";
        return 1;
    }
}

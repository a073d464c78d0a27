/*
 * Builds a test's engine over one temporary data folder and records what its console reports. Each
 * engine comes from StartEngine, so a replacement gets the same persistent and streaming paths,
 * and its lines are added after those of the engine before it.
 */
#include "tests/support/EngineFixture.h"

namespace bingo::testing {

EngineFixture::EngineFixture() { StartEngine(); }

EngineFixture::~EngineFixture() { engine_.reset(); }

void EngineFixture::StartEngine() {
    engine::EngineConfig config;
    config.manualClock = true;
    config.persistentDataPath = dataDir_.Path() / "persistent";
    config.streamingAssetsPath = dataDir_.Path() / "streaming";
    if (builtinData_) config.builtinDataPath = *builtinData_;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    engine_->GetConsole().AddListener(
        [this](const std::string& message, const std::string&, engine::LogType type) {
            const engine::MutexLock lock(linesMutex_);
            lines_.push_back({type, message});
        });
}

void EngineFixture::RestartEngine() {
    // Destroying the old engine first matters: assigning a new one directly would construct it
    // while the old one still lived on the same persistent folder.
    engine_.reset();
    StartEngine();
}

void EngineFixture::UseBuiltinData(std::filesystem::path folder) {
    builtinData_ = std::move(folder);
    RestartEngine();
}

std::vector<ConsoleLine> EngineFixture::ConsoleLines() const {
    const engine::MutexLock lock(linesMutex_);
    return lines_;
}

int EngineFixture::CountConsole(engine::LogType type, const std::string& fragment) const {
    const engine::MutexLock lock(linesMutex_);
    int count = 0;
    for (const auto& line : lines_) {
        if (line.type == type && line.message.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace bingo::testing

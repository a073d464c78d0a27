#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Mutex.h"
#include "tests/support/TempDir.h"

namespace bingo::testing {

// One console line as a test sees it.
struct ConsoleLine {
    engine::LogType type;
    std::string message;
};

// A fresh engine on a manual clock for each test, with its console lines recorded.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;
    // The engine goes before the test's own members, which its last notifications may still use.
    void TearDown() override { engine_.reset(); }

    engine::Engine& Engine() { return *engine_; }
    // Advance the clock by `seconds` and run one frame.
    void Step(double seconds = 0.02) { engine_->Step(seconds); }
    void StepFrames(int frames, double secondsEach = 0.02) { engine_->StepFrames(frames, secondsEach); }

    // The lines so far. The console takes lines from any thread, so this is a copy.
    std::vector<ConsoleLine> ConsoleLines() const;
    // How many console lines of `type` contain `fragment`.
    int CountConsole(engine::LogType type, const std::string& fragment) const;
    const std::filesystem::path& DataDir() const { return dataDir_.Path(); }

    // Replaces the engine (the old one is destroyed first), e.g. to reopen the preferences.
    void RestartEngine();
    // Replaces the engine with one whose built-in resources are the files under `folder`.
    void UseBuiltinData(std::filesystem::path folder);

private:
    void StartEngine();

    TempDir dataDir_;
    std::optional<std::filesystem::path> builtinData_;
    mutable engine::Mutex linesMutex_;
    std::vector<ConsoleLine> lines_ BINGO_GUARDED_BY(linesMutex_);
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bingo::testing

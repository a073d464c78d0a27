#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace bingo::testing {

// The SDK version the start-up hands to the log writer, in these tests.
inline constexpr std::string_view kSdkVersion = "3.8.2";

// An engine whose wall clock reads 2026-12-18 09:15:02.347 UTC, with the log writer reset around
// each test.
class LogFixture : public EngineFixture {
protected:
    LogFixture();
    void TearDown() override;

    std::filesystem::path Persistent() const { return DataDir() / "persistent"; }
    void SetNow(std::chrono::system_clock::time_point now) { Engine().SetUtcNow(now); }
    // The lines of a text file, without their line feeds; none when it does not exist.
    static std::vector<std::string> Lines(const std::filesystem::path& file);
};

}  // namespace bingo::testing

#pragma once

#include <string>

#include "tests/assets/PackageManagerFixture.h"

namespace bingo::testing {

// The package fixture with "ResPkg" version 1 carrying the given bytes at "hotCode/Game" (the built
// game module by default), the packages initialised, and the module's statics cleared after each test.
class GameModuleFixture : public PackageManagerFixture {
public:
    static std::string ReadFile(const std::string& path);
    static std::string GameModuleBytes() { return ReadFile(BINGO_GAME_MODULE_FILE); }

protected:
    void TearDown() override;

    void PublishModule(const std::string& bytes);
    // Publishes the bytes, initialises the packages and loads the module from them.
    void LoadModule(const std::string& bytes = GameModuleBytes());
    // The log lines that the game module wrote ("[Game] ..."), in order; cleared by `TakeGameLines`.
    std::vector<std::string> TakeGameLines();
};

}  // namespace bingo::testing

/*
 * Puts a game module's bytes into a package, loads the module through GameModuleMain and hands
 * back the lines it logged. The order in LoadModule matters: packages are published, then
 * initialised, then read by the load.
 */
#include "tests/game/GameModuleFixture.h"

#include <fstream>
#include <iterator>

#include "hub/GameBridge.h"
#include "platform/hotupdate/SupplementaryMetadata.h"
#include "startup/GameModuleMain.h"
#include "ui/devpanel/DebugConsole.h"

namespace bingo::testing {

void GameModuleFixture::TearDown() {
    PackageManagerFixture::TearDown();
    // The loaded module's statics refer to what this fixture holds.
    GameModuleMain::ResetForTesting();
    GameBridge::ResetForTesting();
    DebugConsole::ResetForTesting();
    hotupdate::SupplementaryMetadata::ResetForTesting();
}

std::string GameModuleFixture::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The expectation fails the test but does not return, so an unreadable path still yields an
    // empty string.
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void GameModuleFixture::PublishModule(const std::string& bytes) {
    Pack("ConfPkg", "1", {{"conf", {"conf"}, {{"conf/table", "conf v1"}}}});
    Pack("ResPkg", "1", {{"code", {"code"}, {{"hotCode/Game", bytes}}}});
}

void GameModuleFixture::LoadModule(const std::string& bytes) {
    PublishModule(bytes);
    InitPackagesSucceeded();
    GameModuleMain::LoadHotupdateAssemblies();
}

std::vector<std::string> GameModuleFixture::TakeGameLines() {
    std::vector<std::string> lines;
    for (const std::string& line : logs) {
        // The prefix is 7 characters long: "[Game] GameEntry.Update()" becomes
        // "GameEntry.Update()".
        if (line.starts_with("[Game] ")) lines.push_back(line.substr(7));
    }
    // This drops the host's lines too, so check those before calling.
    logs.clear();
    return lines;
}

}  // namespace bingo::testing

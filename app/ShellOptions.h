#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/android/SimulatedVessaSdk.h"

namespace bingo::app {

struct ShellOptions {
    std::filesystem::path dataDir;
    std::optional<long> frames;  // run this many frames, then quit; none: until the app quits
    bool showHelp = false;
    // The operations of the simulated platform SDK that answer with an error.
    std::set<android::SimulatedVessaSdk::Operation> sdkFailing;
};

// Parses the command line; throws std::invalid_argument with a message for the user.
ShellOptions ParseShellOptions(const std::vector<std::string>& args);
std::string ShellUsage();
// The default data directory: under $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path DefaultDataDir();

}  // namespace bingo::app

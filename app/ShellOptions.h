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
    // An outside content server and lobby ("http(s)://host[:port]"); none: the embedded one.
    std::optional<std::string> server;
    // The embedded server's fault plan (`StartupFaults`); empty: none.
    std::string faultPlan;
    // Commands from standard input: tree, click PATH, back, quit.
    bool interactive = false;
    // A developer build (test servers, the account override, the developer console).
    bool dev = false;
    // The device's system language as the engine reports it ("French"); none: the engine's default.
    std::optional<std::string> systemLanguage;
};

// Parses the command line; throws std::invalid_argument with a message for the user.
ShellOptions ParseShellOptions(const std::vector<std::string>& args);
// `faultHelp`: the lines that list the fault plans.
std::string ShellUsage(const std::string& faultHelp = {});
// The default data directory: under $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path DefaultDataDir();

}  // namespace bingo::app

#include "app/ShellOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace bingo::app {

namespace {

long ParseCount(const std::string& flag, const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
        throw std::invalid_argument(flag + " needs a whole number of frames, not '" + text + "'");
    }
    return value;
}

// "success", "failure" (every operation fails) or the operations that fail, e.g. "install,login".
std::set<android::SimulatedVessaSdk::Operation> ParseSdkMode(const std::string& flag,
                                                             const std::string& text) {
    using Sdk = android::SimulatedVessaSdk;
    if (text == "success") return {};
    if (text == "failure") return {Sdk::kOperations.begin(), Sdk::kOperations.end()};
    std::set<Sdk::Operation> failing;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, end - start);
        const auto operation = Sdk::ParseOperation(name);
        if (!operation) throw std::invalid_argument(flag + ": unknown SDK operation '" + name + "'");
        failing.insert(*operation);
        start = end + 1;
    }
    return failing;
}

}  // namespace

ShellOptions ParseShellOptions(const std::vector<std::string>& args) {
    ShellOptions options;
    options.dataDir = DefaultDataDir();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
        } else if (arg == "--frames") {
            options.frames = ParseCount(arg, value());
        } else if (arg == "--data-dir") {
            options.dataDir = value();
        } else if (arg == "--sdk-mode") {
            options.sdkFailing = ParseSdkMode(arg, value());
        } else {
            throw std::invalid_argument("unknown option '" + arg + "'");
        }
    }
    return options;
}

std::string ShellUsage() {
    std::string operations;
    for (const auto operation : android::SimulatedVessaSdk::kOperations) {
        operations += (operations.empty() ? "" : ", ") +
                      std::string(android::SimulatedVessaSdk::OperationName(operation));
    }
    return "usage: bingo-shell [--frames N] [--data-dir DIR] [--sdk-mode MODE]\n"
           "  --frames N       run N frames, then quit (default: run until the app quits)\n"
           "  --data-dir DIR   the app's writable data (default: " +
           DefaultDataDir().string() +
           ")\n"
           "  --sdk-mode MODE  how the simulated platform SDK answers: success (default), failure (every\n"
           "                   operation fails), or a comma-separated list of the operations that fail\n"
           "                   (" +
           operations + ")\n";
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "bingo-shell";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "bingo-shell";
    }
    return std::filesystem::current_path() / "bingo-shell-data";
}

}  // namespace bingo::app

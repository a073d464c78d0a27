#include "app/ShellOptions.h"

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
        } else {
            throw std::invalid_argument("unknown option '" + arg + "'");
        }
    }
    return options;
}

std::string ShellUsage() {
    return "usage: bingo-shell [--frames N] [--data-dir DIR]\n"
           "  --frames N      run N frames, then quit (default: run until the app quits)\n"
           "  --data-dir DIR  the app's writable data (default: " +
           DefaultDataDir().string() + ")\n";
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

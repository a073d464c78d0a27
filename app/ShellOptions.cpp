/*
 * Turns the command line into a ShellOptions value and builds the usage text. ParseShellOptions
 * walks the arguments once and hands values with a fixed form to a small parser, which returns the
 * checked value or throws std::invalid_argument with the flag in the message. Checks that involve
 * two options wait until the walk is over. The default data folder is worked out from the
 * environment and appears in both the options and the usage text.
 */
#include "app/ShellOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace bingo::app {

namespace {

// The whole text has to be the number: "12x" stops at the x, so end falls short of the text's end
// and the value is refused. A minus sign does parse, hence the separate test for negative values,
// and a number too large for long comes back as an error. Zero is accepted.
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
    // The two mode words count only when they are the entire text; inside a comma-separated list
    // they are looked up as operation names like the rest.
    if (text == "success") return {};
    if (text == "failure") return {Sdk::kOperations.begin(), Sdk::kOperations.end()};
    std::set<Sdk::Operation> failing;
    std::size_t start = 0;
    // When no comma is left, end becomes the text's size and start moves past it, which ends the
    // loop. For "install,login" (13 characters) end is 7, start becomes 8, end is then 13 and
    // start 14. Because of <=, a trailing comma yields one more, empty name instead of being
    // dropped.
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

// The base address of an outside server: http or https, a host, no path beyond "/".
std::string ParseServer(const std::string& flag, std::string text) {
    while (text.ends_with('/')) text.pop_back();
    const std::size_t scheme = text.find("://");
    const std::string prefix = scheme == std::string::npos ? std::string() : text.substr(0, scheme);
    const std::string host = scheme == std::string::npos ? std::string() : text.substr(scheme + 3);
    if ((prefix != "http" && prefix != "https") || host.empty() ||
        host.find_first_of("/?#@ ") != std::string::npos) {
        throw std::invalid_argument(flag + " needs an address like http://127.0.0.1:8080, not '" + text +
                                    "'");
    }
    return text;
}

// A language name as the engine reports it: letters only, e.g. "French" or "ChineseSimplified".
std::string ParseLanguage(const std::string& flag, const std::string& text) {
    // Explicit ASCII ranges keep the result independent of the C locale. An empty text would pass
    // all_of, so it is tested separately below.
    const bool letters = std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    if (text.empty() || !letters) {
        throw std::invalid_argument(flag + " needs a language name like French, not '" + text + "'");
    }
    return text;
}

}  // namespace

ShellOptions ParseShellOptions(const std::vector<std::string>& args) {
    ShellOptions options;
    options.dataDir = DefaultDataDir();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the current flag and moves i onto it, so that the loop does not
        // read the value as a flag next. It must be called at most once per flag. arg refers to
        // the element and not to i, so it still names the flag afterwards.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after the help flag, so a bad argument later in the line is still
            // reported as an error.
            options.showHelp = true;
        } else if (arg == "--frames") {
            options.frames = ParseCount(arg, value());
        } else if (arg == "--data-dir") {
            options.dataDir = value();
        } else if (arg == "--sdk-mode") {
            options.sdkFailing = ParseSdkMode(arg, value());
        } else if (arg == "--server") {
            options.server = ParseServer(arg, value());
        } else if (arg == "--fault") {
            options.faultPlan = value();
            // An empty plan stands for "no faults" in ShellOptions, so an empty value given by the
            // user is refused here. The plan's items are checked later, when StartupFaults applies
            // them to the running server.
            if (options.faultPlan.empty()) throw std::invalid_argument("--fault needs a plan");
        } else if (arg == "--interactive") {
            options.interactive = true;
        } else if (arg == "--dev") {
            options.dev = true;
        } else if (arg == "--system-language") {
            options.systemLanguage = ParseLanguage(arg, value());
        } else {
            throw std::invalid_argument("unknown option '" + arg + "'");
        }
    }
    // Tested after the loop so that the order of the two flags does not matter.
    if (options.server && !options.faultPlan.empty()) {
        throw std::invalid_argument(
            "--fault plans faults of the embedded server; it does not go with --server");
    }
    return options;
}

std::string ShellUsage(const std::string& faultHelp) {
    std::string operations;
    // The names come from the SDK's own table, so the usage text follows when an operation is
    // added there.
    for (const auto operation : android::SimulatedVessaSdk::kOperations) {
        operations += (operations.empty() ? "" : ", ") +
                      std::string(android::SimulatedVessaSdk::OperationName(operation));
    }
    return "usage: bingo-shell [--frames N] [--data-dir DIR] [--sdk-mode MODE] [--server URL | --fault "
           "PLAN]\n"
           "                   [--interactive] [--dev] [--system-language NAME]\n"
           "  --frames N       run N frames, then quit (default: run until the app quits)\n"
           "  --data-dir DIR   the app's writable data (default: " +
           DefaultDataDir().string() +
           ")\n"
           "  --sdk-mode MODE  how the simulated platform SDK answers: success (default), failure (every\n"
           "                   operation fails), or a comma-separated list of the operations that fail\n"
           "                   (" +
           operations +
           ")\n"
           "  --server URL     use this content server and lobby instead of the embedded development server\n"
           "  --fault PLAN     make the embedded server fail, comma-separated:\n" +
           faultHelp +
           "  --interactive    read commands from standard input: tree, click PATH, back, quit\n"
           "  --dev            a developer build (test servers, account override, developer console)\n"
           "  --system-language NAME\n"
           "                   the device's language (default English); French, German and Japanese have\n"
           "                   texts. The start-up follows it once a language choice is stored, which the\n"
           "                   game does at its first start: on a new --data-dir, from the second start on\n";
}

// A variable that is set but empty counts as unset; otherwise the folder would become a relative
// path. With neither variable usable, the data goes below the current directory.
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

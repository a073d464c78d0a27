/*
 * Runs the development server as a command line program until SIGINT or SIGTERM arrives. The
 * arguments are parsed first, then the stop signals are blocked, and only then is the server
 * started, as its threads take over the signal mask. The exit code is 2 for bad arguments, 1 when
 * the server fails and 0 after a normal stop.
 */
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <pthread.h>

#include "devserver/DevServer.h"
#include "devserver/Lobby.h"
#include "devserver/LogUploads.h"

namespace {

struct Options {
    std::filesystem::path root = ".";
    int port = 0;
};

const char* kUsage =
    "usage: bingo-devserver [--root FOLDER] [--port N]\n"
    "Serves FOLDER (default: the current folder) on http://127.0.0.1:N (default: a free port)\n"
    "until interrupted.\n";

Options Parse(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        // An option given last without its value fails both tests and is reported as unknown.
        if (args[i] == "--root" && hasValue) {
            options.root = args[++i];
        } else if (args[i] == "--port" && hasValue) {
            const std::string& text = args[++i];
            std::size_t used = 0;
            const int port = std::stoi(text, &used);
            // stoi stops at the first character that is not a digit, so "80x" uses 2 of 3
            // characters and is refused. Text without a number makes stoi throw, which main
            // catches too.
            if (used != text.size() || port < 0 || port > 65535)
                throw std::invalid_argument("bad port: " + text);
            options.port = port;
        } else {
            throw std::invalid_argument("unknown argument: " + args[i]);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "bingo-devserver: " << error.what() << "\n" << kUsage;
        return 2;
    }
    // The server's threads inherit the blocked signals, so only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        bingo::devserver::DevServer server(options.root);
        // Declared after the server, so both helpers are destroyed before it.
        bingo::devserver::LogUploads logUploads(server);
        bingo::devserver::Lobby lobby(server);
        server.Start(options.port);
        std::cout << "bingo-devserver: serving " << options.root.string() << " on " << server.BaseUrl()
                  << std::endl;
        int received = 0;
        // Blocks the main thread until one of the two signals is pending, so the shutdown runs as
        // ordinary code and not in a signal handler.
        sigwait(&stopSignals, &received);
        server.Stop();
    } catch (const std::exception& error) {
        std::cerr << "bingo-devserver: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

/*
 * Turns text from a file descriptor into commands on the running engine without waiting for input.
 * Pump lets go of a back key still held, drains what can be read into `pending_` and passes each
 * complete line to Execute. Once `quit_` is set, Pump runs no further line.
 */
#include "app/InteractiveConsole.h"

#include <array>
#include <ostream>

#include <poll.h>
#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/VisibleTree.h"

namespace bingo::app {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    // Dropping "\r" as well lets lines with Windows line ends match the command names.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

void InteractiveConsole::ReadAvailable() {
    std::array<char, 4096> buffer{};
    while (!endOfInput_) {
        pollfd ready{inputFd_, POLLIN, 0};
        // The zero timeout makes `poll` return at once. A hang-up counts as ready too, so that
        // `read` can report the end of a closed pipe.
        if (poll(&ready, 1, 0) <= 0 || (ready.revents & (POLLIN | POLLHUP)) == 0) return;
        const ssize_t got = read(inputFd_, buffer.data(), buffer.size());
        if (got <= 0) {
            endOfInput_ = true;
            return;
        }
        pending_.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

void InteractiveConsole::ReleaseBackKey(engine::Engine& engine) {
    if (!backHeld_) return;
    engine.GetInput().ReleaseKey(engine::KeyCode::Escape);
    backHeld_ = false;
}

void InteractiveConsole::Pump(engine::Engine& engine) {
    ReleaseBackKey(engine);  // a key press lasts one frame
    ReadAvailable();
    // Text without a line break stays for a later call: "ba" now and "ck\n" in the next frame run
    // as "back".
    for (auto end = pending_.find('\n'); end != std::string::npos && !quit_; end = pending_.find('\n')) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        Execute(line, engine);
    }
    // A last line without a line break still runs: "tree" followed by the end of the input prints
    // the tree, then quits.
    if (endOfInput_ && !quit_) {
        if (!Trimmed(pending_).empty()) Execute(pending_, engine);
        pending_.clear();
        quit_ = true;
    }
}

void InteractiveConsole::Execute(const std::string& line, engine::Engine& engine) {
    const std::string command = Trimmed(line);
    if (command.empty()) return;
    if (command == "tree") {
        out_ << engine::ui::VisibleTree::RenderScene() << std::flush;
    } else if (command == "back") {
        // The key stays down after this call; the next Pump releases it, so the frame in between
        // sees it pressed.
        engine.GetInput().PressKey(engine::KeyCode::Escape);
        backHeld_ = true;
        out_ << "> back\n" << std::flush;
    } else if (command == "quit") {
        quit_ = true;
    } else if (command.starts_with("click ")) {
        const std::string path = Trimmed(command.substr(6));
        engine::GameObject* object = engine.FindObject(path);
        auto* button = object != nullptr ? object->GetComponent<engine::ui::Button>() : nullptr;
        if (button == nullptr) {
            out_ << "> no active button at " << path << "\n" << std::flush;
            return;
        }
        out_ << "> click " << path << "\n" << std::flush;
        button->Click();
    } else {
        out_ << "> unknown command '" << command << "' (tree, click PATH, back, quit)\n" << std::flush;
    }
}

}  // namespace bingo::app

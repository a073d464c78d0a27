#pragma once

#include <iosfwd>
#include <string>

namespace engine {
class Engine;
}

namespace bingo::app {

// Commands typed while the shell runs, one per line, read without blocking the frame loop:
//   tree         prints what the screen shows
//   click PATH   presses the button at PATH ("UIRoot/window_common_Board(Clone)/root/nodeBtn/btn1")
//   back         sends the back key
//   quit         ends the program (so does the end of the input)
class InteractiveConsole {
public:
    InteractiveConsole(int inputFd, std::ostream& out) : inputFd_(inputFd), out_(out) {}

    // Runs the commands that arrived since the last call; before each frame.
    void Pump(engine::Engine& engine);
    // Runs one command line.
    void Execute(const std::string& line, engine::Engine& engine);
    bool QuitRequested() const { return quit_; }

private:
    void ReadAvailable();
    void ReleaseBackKey(engine::Engine& engine);

    int inputFd_;
    std::ostream& out_;
    std::string pending_;  // input not yet ended by a line break
    bool endOfInput_ = false;
    bool quit_ = false;
    bool backHeld_ = false;
};

}  // namespace bingo::app

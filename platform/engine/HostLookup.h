#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace engine {

// An asynchronous look-up of a host's addresses. It runs on a thread of its own and never holds up
// the caller: poll `IsDone` (each frame) and give up when your time limit passes; a look-up given
// up on finishes harmlessly in the background.
//
//   auto lookup = engine::HostLookup::Start("example.com");
//   co_await engine::WaitUntil([&] { return lookup->IsDone() || TimeIsUp(); });
//   std::string address = lookup->IsDone() ? lookup->FirstAddress() : "";
class HostLookup {
public:
    // Numeric addresses ("127.0.0.1", "::1") answer at once, without a thread.
    static std::shared_ptr<HostLookup> Start(const std::string& host);
    ~HostLookup();
    HostLookup(const HostLookup&) = delete;
    HostLookup& operator=(const HostLookup&) = delete;

    bool IsDone() const;
    // The text form of the first address found; "" while running and when the look-up failed.
    std::string FirstAddress() const;
    // Blocks until done or `timeout` passes; true when done. For code off the main thread and tests.
    bool Wait(std::chrono::milliseconds timeout) const;

    struct State;
    // Use `Start`.
    explicit HostLookup(std::shared_ptr<State> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine

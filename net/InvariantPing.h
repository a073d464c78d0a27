#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/Tracked.h"
#include "platform/engine/Routine.h"

namespace bingo {

// The reachability check (`GameEntity::InvariantPing`): resolves a public host and pings its
// address; when no reply comes in time, tries a second host. Nothing blocks the main thread: the
// look-up and the ping are polled between frames up to their limits. Main thread only.
class InvariantPing : public Tracked {
public:
    // A poll of a running look-up: none while it runs, then the first address ("" when it failed).
    using LookupPoll = std::function<std::optional<std::string>()>;
    // A poll of a running ping: none until the reply came, then the reply time in milliseconds.
    using PingPoll = std::function<std::optional<int>()>;

    // Where the check gets its look-ups and pings: the platform's, unless a test gives its own.
    struct Seams {
        std::function<LookupPoll(const std::string& host)> lookup;
        std::function<PingPoll(const std::string& address)> ping;
    };
    struct Settings {
        std::string firstHost = "example.com";
        std::string secondHost = "example.org";
        double lookupWaitSeconds = 1.5;  // real time
        double pollSeconds = 0.05;       // game time
        int maxWaits = 10;
    };

    static Seams PlatformSeams();

    // Each registers itself as the board manager's reachability check while it lives.
    InvariantPing();
    InvariantPing(Settings settings, Seams seams);

    // Starts the check on the main-thread queue's routine host; `callback` (if any) gets the result
    // once. The check runs on even if this object goes.
    void PingUrl(std::function<void(bool)> callback);

private:
    Settings settings_;
    Seams seams_;
};

}  // namespace bingo

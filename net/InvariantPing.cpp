/*
 * Tells a caller whether the internet can be reached, by looking up a host and pinging the address
 * found. PingUrl starts Check as a routine; Check awaits Resolve, then Probe, for the first host,
 * and does both again for the second host when the first ping stays unanswered. Both helpers hand
 * their result back through a reference into Check's frame. The look-ups and pings come from the
 * Seams functions, and the constructor offers PingUrl to the board manager.
 */
#include "net/InvariantPing.h"

#include <memory>

#include "core/BLog.h"
#include "hub/IEnumeratorTool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HostLookup.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Ping.h"
#include "ui/board/WindowBoardManager.h"

namespace bingo {

namespace {

double RealTime() { return engine::Engine::Current().RealtimeSinceStartup(); }

// The host's first address, or "" when the look-up fails or outlasts its wait.
engine::Routine Resolve(const InvariantPing::Seams& seams, const InvariantPing::Settings& settings,
                        const std::string& host, std::string& address) {
    const InvariantPing::LookupPoll poll = seams.lookup(host);
    const double deadline = RealTime() + settings.lookupWaitSeconds;
    std::optional<std::string> found;
    // The predicate polls before it looks at the clock, so an address found by the poll that meets
    // the deadline still counts.
    co_await engine::WaitUntil([&] {
        found = poll();
        return found.has_value() || RealTime() >= deadline;
    });
    address = found.value_or("");
}

// The reply time of a ping to `address`, or none when no reply came within the waits.
engine::Routine Probe(const InvariantPing::Seams& seams, const InvariantPing::Settings& settings,
                      const std::string& address, std::optional<int>& replyMs) {
    const InvariantPing::PingPoll poll = seams.ping(address);
    replyMs = poll();
    // The first poll comes before any wait. With the defaults that makes up to 11 polls with 10
    // waits of 0.05 s between them, about half a second; a maxWaits of 0 leaves the single first
    // poll.
    for (int waits = 0; !replyMs && waits < settings.maxWaits; ++waits) {
        co_await engine::WaitSeconds(settings.pollSeconds);
        replyMs = poll();
    }
}

// Seams, settings and callback are taken by value because the routine may outlive the object that
// started it.
engine::Routine Check(InvariantPing::Seams seams, InvariantPing::Settings settings,
                      std::function<void(bool)> callback) {
    const auto report = [&callback](bool reachable) {
        if (callback) callback(reachable);
    };
    std::string address;
    std::optional<int> replyMs;
    co_await Resolve(seams, settings, settings.firstHost, address);
    // A failed look-up ends the check at once; the second host is tried only after an unanswered
    // ping.
    if (address.empty()) {
        report(false);
        co_return;
    }
    co_await Probe(seams, settings, address, replyMs);
    if (replyMs) {
        report(true);
        BLog::LogFormat("connect time: {0}", *replyMs);
        co_return;
    }
    co_await Resolve(seams, settings, settings.secondHost, address);
    if (address.empty()) {
        report(false);
        co_return;
    }
    co_await Probe(seams, settings, address, replyMs);
    if (replyMs) BLog::LogFormat("connect time: {0}", *replyMs);
    report(replyMs.has_value());
}

}  // namespace

InvariantPing::Seams InvariantPing::PlatformSeams() {
    return Seams{
        [](const std::string& host) -> LookupPoll {
            auto lookup = engine::HostLookup::Start(host);
            // The poll shares ownership of the look-up, which therefore lives as long as a copy of
            // the poll does.
            return [lookup]() -> std::optional<std::string> {
                if (!lookup->IsDone()) return std::nullopt;
                return lookup->FirstAddress();
            };
        },
        [](const std::string& address) -> PingPoll {
            auto ping = std::make_shared<engine::Ping>(address);
            return [ping]() -> std::optional<int> {
                if (!ping->IsDone()) return std::nullopt;
                return ping->Time();
            };
        },
    };
}

InvariantPing::InvariantPing() : InvariantPing(Settings{}, PlatformSeams()) {}

InvariantPing::InvariantPing(Settings settings, Seams seams)
    : settings_(std::move(settings)), seams_(std::move(seams)) {
    WindowBoardManager::RegisterReachabilityCheck(
        [this](std::function<void(bool)> onResult) { PingUrl(std::move(onResult)); }, Watch());
}

void InvariantPing::PingUrl(std::function<void(bool)> callback) {
    BINGO_MAIN_THREAD_ONLY("InvariantPing");
    IEnumeratorTool::StartCoroutine(Check(seams_, settings_, std::move(callback)));
}

}  // namespace bingo

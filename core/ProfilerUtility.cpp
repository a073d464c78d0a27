/*
 * Keeps running stopwatches in one map keyed by name. Beginning a watch stores its limit and start
 * time; ending it computes the elapsed time, warns if the limit was passed and removes the entry,
 * so a second end finds nothing. The map has no lock, which is why both operations insist on the
 * main thread.
 */
#include "core/ProfilerUtility.h"

#include "core/TextFormat.h"
#include "platform/engine/Console.h"
#include "platform/engine/MainThread.h"

namespace bingo {

std::map<std::string, ProfilerUtility::OneWatch, std::less<>>& ProfilerUtility::Watches() {
    static std::map<std::string, OneWatch, std::less<>> watches;
    return watches;
}

void ProfilerUtility::BeginWatch(std::string_view name, std::int64_t limitMilliseconds) {
    BINGO_MAIN_THREAD_ONLY("ProfilerUtility");
    auto& watches = Watches();
    if (watches.contains(name)) engine::CurrentConsole().Error("Last watch is not end: " + std::string(name));
    // Overwrites a running watch, so its time starts again from here.
    watches.insert_or_assign(
        std::string(name), OneWatch{std::string(name), limitMilliseconds, std::chrono::steady_clock::now()});
}

std::optional<std::int64_t> ProfilerUtility::EndWatch(std::string_view name) {
    BINGO_MAIN_THREAD_ONLY("ProfilerUtility");
    auto& watches = Watches();
    const auto found = watches.find(name);
    if (found == watches.end()) return std::nullopt;
    // The cast drops fractions: 5.9 ms counts as 5 and does not exceed a limit of 5.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - found->second.Started)
                             .count();
    // Only watches that ran over their limit are worth a line.
    if (elapsed > found->second.LimitMilliseconds) {
        engine::CurrentConsole().Warning(
            TextFormat::Format("[Profiler] {0} took {1} ms", found->first, elapsed));
    }
    // Erased last, because the warning still reads the name from the entry.
    watches.erase(found);
    return elapsed;
}

void ProfilerUtility::ResetForTesting() { Watches().clear(); }

}  // namespace bingo

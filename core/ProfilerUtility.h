#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace bingo {

// Named stopwatches for the game module. Main thread only.
class ProfilerUtility {
public:
    struct OneWatch {
        std::string WatchName;
        std::int64_t LimitMilliseconds = 0;
        std::chrono::steady_clock::time_point Started;
    };

    // A watch of the same name still running is reported on the engine's error console and replaced.
    static void BeginWatch(std::string_view name, std::int64_t limitMilliseconds);
    // Stops and forgets the watch; an unknown name is ignored. Returns the elapsed milliseconds.
    // A watch that ran over its limit is reported as "[Profiler] {0} took {1} ms" on the console.
    static std::optional<std::int64_t> EndWatch(std::string_view name);

    static void ResetForTesting();

private:
    static std::map<std::string, OneWatch, std::less<>>& Watches();
};

}  // namespace bingo

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bingo {

// What a download may do with the body of a GET answer, judged from its head before any byte of it
// is written: an answer that does not continue the partial file exactly never lands in it.
class DownloadAnswer {
public:
    enum class Verdict {
        Append,   // 206 whose range starts at the bytes held, or 200 while nothing is held
        Restart,  // 200 to a ranged request: the whole file, so the partial file starts again
        Reject,   // anything else: error pages, redirects left over, a range that does not fit
    };

    // `have` is the length of the partial file, `total` the length the HEAD answer announced.
    static Verdict Judge(long status, std::optional<std::string_view> contentRange, std::uint64_t have,
                         std::uint64_t total);
    // A "Content-Length" value: decimal digits only, at most a signed 64-bit number.
    static std::optional<std::uint64_t> ParseLength(std::optional<std::string_view> text);
};

}  // namespace bingo

/*
 * Decides from status and headers whether a body may be added to a partial file. Judge settles the
 * status first and reads the range only for a 206 to a resumed download; both it and ParseLength
 * rely on one strict number reader.
 */
#include "updater/DownloadAnswer.h"

#include <charconv>
#include <limits>

#include "core/InvariantText.h"

namespace bingo {

namespace {

std::optional<std::uint64_t> Decimal(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "12a" stops early and gives none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The cap also keeps last + 1 in ContinuesAt from wrapping to zero.
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return value;
}

// "bytes FIRST-LAST/TOTAL" (TOTAL may be "*") must name exactly the rest of the file after `have`.
bool ContinuesAt(std::string_view range, std::uint64_t have, std::uint64_t total) {
    range = InvariantText::Trim(range);
    if (!range.starts_with("bytes ")) return false;
    range.remove_prefix(6);
    const auto dash = range.find('-');
    const auto slash = range.find('/');
    // A slash before the dash would make the length in the substr below wrap around.
    if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash) return false;
    const auto first = Decimal(range.substr(0, dash));
    const auto last = Decimal(range.substr(dash + 1, slash - dash - 1));
    const std::string_view length = range.substr(slash + 1);
    // With have 100 and total 1000, "bytes 100-999/1000" passes; "bytes 100-499/1000" fails
    // because 499 + 1 is not 1000.
    if (!first || !last || *first != have || *last + 1 != total) return false;
    return length == "*" || Decimal(length) == total;
}

}  // namespace

DownloadAnswer::Verdict DownloadAnswer::Judge(long status, std::optional<std::string_view> contentRange,
                                              std::uint64_t have, std::uint64_t total) {
    if (status == 200) return have == 0 ? Verdict::Append : Verdict::Restart;
    if (status == 206 && have > 0 && contentRange && ContinuesAt(*contentRange, have, total))
        return Verdict::Append;
    return Verdict::Reject;
}

std::optional<std::uint64_t> DownloadAnswer::ParseLength(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    return Decimal(InvariantText::Trim(*text));
}

}  // namespace bingo

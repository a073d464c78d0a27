#include "core/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

namespace bingo {

namespace {

// Far wider than any line of the system; a hostile "{0,2000000000}" would build gigabytes.
constexpr long long kMaxAlignment = 1 << 20;

// Checked before each piece goes in, so a format of many wide placeholders fails before it has built
// more than the limit.
void Append(std::string& out, std::string_view piece) {
    if (out.size() > TextFormat::kMaxResultSize || piece.size() > TextFormat::kMaxResultSize - out.size()) {
        throw std::length_error("a formatted text is limited to " +
                                std::to_string(TextFormat::kMaxResultSize >> 20) + " MiB");
    }
    out += piece;
}

// Positive alignment puts the fill in front, negative behind: "ab" with 5 becomes "   ab", with -5
// "ab   ". Longer text is never cut. The width counts bytes, so a non-ASCII character takes up
// more than one place.
std::string Pad(std::string text, int alignment) {
    const auto width = static_cast<std::size_t>(std::llabs(static_cast<long long>(alignment)));
    if (text.size() >= width) return text;
    const std::string fill(width - text.size(), ' ');
    return alignment < 0 ? text + fill : fill + text;
}

int ParsePrecision(std::string_view digits, int fallback) {
    if (digits.empty()) return fallback;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check rejects trailing characters as in "2x"; the sign check is needed because
    // from_chars accepts a minus.
    if (error != std::errc() || end != digits.data() + digits.size() || value < 0 || value > 99) {
        throw std::invalid_argument("invalid precision in format '" + std::string(digits) + "'");
    }
    return value;
}

std::string FormatDate(const TextFormat::TimePoint& when, std::string_view pattern) {
    using namespace std::chrono;
    // The day's start and the time within it must both be representable on the clock.
    if (when < TextFormat::TimePoint::min() + days(2) || when > TextFormat::TimePoint::max() - days(2)) {
        throw std::invalid_argument("date beyond the range that can be formatted");
    }
    // `floor` rounds towards the past, so a time before 1970 still gets a non-negative time of
    // day: one second before the epoch is 1969-12-31 23:59:59.
    const auto day = floor<days>(when);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<milliseconds>(when - day)};
    const auto millis = static_cast<int>(clock.subseconds().count());

    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // A run of one repeated letter forms a single field, and its length selects the width.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const auto two = [](int value) { return fmt::format("{:02}", value); };
        switch (c) {
            case 'y':
                // For 2024, "yy" gives 24, "yyyy" gives 2024 and "yyyyy" gives 02024.
                out += run <= 2 ? two(static_cast<int>(date.year()) % 100)
                                : fmt::format("{:0{}}", static_cast<int>(date.year()), run);
                break;
            case 'M':
                out += run == 1 ? std::to_string(static_cast<unsigned>(date.month()))
                                : two(static_cast<int>(static_cast<unsigned>(date.month())));
                break;
            case 'd':
                out += run == 1 ? std::to_string(static_cast<unsigned>(date.day()))
                                : two(static_cast<int>(static_cast<unsigned>(date.day())));
                break;
            case 'H':
                out += run == 1 ? std::to_string(clock.hours().count())
                                : two(static_cast<int>(clock.hours().count()));
                break;
            case 'm':
                out += run == 1 ? std::to_string(clock.minutes().count())
                                : two(static_cast<int>(clock.minutes().count()));
                break;
            case 's':
                out += run == 1 ? std::to_string(clock.seconds().count())
                                : two(static_cast<int>(clock.seconds().count()));
                break;
            case 'f': {
                const std::string digits = fmt::format("{:03}", millis);
                // Cuts rather than rounds: 129 ms is "1" for "f", "12" for "ff" and "1290" for
                // "ffff".
                out += run <= 3 ? digits.substr(0, run) : digits + std::string(run - 3, '0');
                break;
            }
            // Quoted text is copied literally. This case and the backslash case set `i` themselves
            // and use `continue`, which skips the advance by `run` below the switch.
            case '\'': {
                const std::size_t close = pattern.find('\'', i + 1);
                if (close == std::string_view::npos)
                    throw std::invalid_argument("unclosed quote in date format");
                out += pattern.substr(i + 1, close - i - 1);
                i = close + 1;
                continue;
            }
            case '\\':
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                i += 2;
                continue;
            default:
                // Separators and letters without a meaning here stand for themselves.
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

template <class Number>
std::string FormatNumber(Number value, std::string_view format) {
    if (format.empty()) return fmt::format("{}", value);
    const char kind = format.front();
    const std::string_view digits = format.substr(1);
    switch (kind) {
        case 'F':
        case 'f':
            // Integers are accepted as well: 5 with "F" becomes "5.00".
            return fmt::format("{:.{}f}", static_cast<double>(value), ParsePrecision(digits, 2));
        case 'D':
        case 'd':
            if constexpr (std::is_integral_v<Number>) {
                // The width counts digits without the sign, so -5 with "D3" becomes "-005".
                const int width = ParsePrecision(digits, 0);
                // Negated as unsigned, which holds the magnitude of the most negative value too.
                if (value < 0)
                    return "-" + fmt::format("{:0{}}", 0ULL - static_cast<unsigned long long>(value), width);
                return fmt::format("{:0{}}", value, width);
            }
            break;
        case 'X':
            if constexpr (std::is_integral_v<Number>) {
                // The unsigned type has the same size as the value's own, so a 32-bit -1 prints as
                // FFFFFFFF.
                return fmt::format("{:0{}X}", static_cast<std::make_unsigned_t<Number>>(value),
                                   ParsePrecision(digits, 0));
            }
            break;
        case 'x':
            if constexpr (std::is_integral_v<Number>) {
                return fmt::format("{:0{}x}", static_cast<std::make_unsigned_t<Number>>(value),
                                   ParsePrecision(digits, 0));
            }
            break;
        default:
            break;
    }
    // Reached by unknown letters, and by D or X applied to a floating-point value.
    throw std::invalid_argument("unsupported number format '" + std::string(format) + "'");
}

}  // namespace

// Picks the text form by the type the argument holds. An empty argument yields empty text, and
// booleans and strings ignore the format; only dates and numbers read it.
std::string TextFormat::FormatValue(const Arg& value, std::string_view format) {
    return std::visit(
        [format](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, TimePoint>) {
                return FormatDate(v, format.empty() ? std::string_view("yyyy-MM-dd HH:mm:ss") : format);
            } else {
                return FormatNumber(v, format);
            }
        },
        value);
}

std::string TextFormat::FormatArgs(std::string_view composite, std::span<const Arg> args) {
    std::string out;
    out.reserve(std::min(composite.size() + 16 * args.size(), kMaxResultSize));
    std::size_t i = 0;
    while (i < composite.size()) {
        const char c = composite[i];
        if (c == '}') {
            if (i + 1 < composite.size() && composite[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw std::invalid_argument("unmatched '}' in format \"" + std::string(composite) + "\"");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < composite.size() && composite[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t close = composite.find('}', i);
        if (close == std::string_view::npos) {
            throw std::invalid_argument("unclosed '{' in format \"" + std::string(composite) + "\"");
        }
        std::string_view item = composite.substr(i + 1, close - i - 1);
        std::string_view format;
        if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            format = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
            const std::string_view align = item.substr(comma + 1);
            const auto [end, error] = std::from_chars(align.data(), align.data() + align.size(), alignment);
            if (error != std::errc() || end != align.data() + align.size() ||
                std::llabs(static_cast<long long>(alignment)) > kMaxAlignment) {
                throw std::invalid_argument("invalid alignment in format \"" + std::string(composite) + "\"");
            }
            item = item.substr(0, comma);
        }
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || error != std::errc() || end != item.data() + item.size()) {
            throw std::invalid_argument("invalid placeholder in format \"" + std::string(composite) + "\"");
        }
        if (index >= args.size()) {
            throw std::invalid_argument("format \"" + std::string(composite) + "\" has no argument " +
                                        std::to_string(index));
        }
        Append(out, Pad(FormatValue(args[index], format), alignment));
        i = close + 1;
    }
    return out;
}

}  // namespace bingo

#pragma once

#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace bingo {

// Composite formatting as the system's texts are written: "{0}", "{1,4}", "{0:f1}", "{0:X2}",
// "{0:yyyy-MM-dd HH:mm:ss.fff}", with "{{" and "}}" for braces. Dates are UTC and use the Gregorian
// calendar and ':' between time fields whatever the device's language; booleans read "True"/"False".
class TextFormat {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // One argument, reduced to what the formatter needs to know of it.
    using Arg = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, float, std::string,
                             TimePoint>;

    template <class... Args>
    static std::string Format(std::string_view composite, const Args&... args) {
        const Arg converted[] = {ToArg(args)..., Arg{}};
        return FormatArgs(composite, std::span<const Arg>(converted, sizeof...(Args)));
    }

    // The longest text a format may give: far more than any text of the system, far less than a
    // hostile format of many wide placeholders would ask for.
    static constexpr std::size_t kMaxResultSize = std::size_t{16} << 20;

    // Throws std::invalid_argument for a malformed format or an index with no argument, and
    // std::length_error for a result that would pass kMaxResultSize.
    static std::string FormatArgs(std::string_view composite, std::span<const Arg> args);
    // One value with a format string ("f1", "D3", "yyyy-MM-dd"...).
    static std::string FormatValue(const Arg& value, std::string_view format);

    template <class T>
    static Arg ToArg(const T& value) {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return std::monostate{};
        } else if constexpr (std::is_same_v<T, bool>) {
            return value;
        } else if constexpr (std::is_same_v<T, float>) {
            return value;
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(value);
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::int64_t>(value);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            return static_cast<std::int64_t>(value);
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<std::uint64_t>(value);
        } else if constexpr (requires { std::chrono::time_point_cast<TimePoint::duration>(value); }) {
            return std::chrono::time_point_cast<TimePoint::duration>(value);
        } else if constexpr (std::is_convertible_v<const T&, const char*>) {
            const char* text = value;
            return text == nullptr ? Arg{} : Arg{std::string(text)};
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (requires {
                                 value.has_value();
                                 *value;
                             }) {
            return value.has_value() ? ToArg(*value) : Arg{};
        } else if constexpr (requires(std::ostream & out) { out << value; }) {
            std::ostringstream out;
            out << value;
            return out.str();
        } else {
            static_assert(sizeof(T) == 0, "TextFormat cannot format this type");
            return {};
        }
    }
};

}  // namespace bingo

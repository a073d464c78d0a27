// Composite formats: the first line of the input is the format, the rest feeds the arguments.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/TextFormat.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = bingo::fuzz::Text(data, size);
    const std::size_t line = text.find('\n');
    const std::string_view format = text.substr(0, line);
    const std::string_view rest = line == std::string_view::npos ? std::string_view() : text.substr(line + 1);
    std::int64_t number = 0;
    double real = 0;
    if (!rest.empty()) {  // an empty view may hold no pointer at all
        std::memcpy(&number, rest.data(), std::min(rest.size(), sizeof number));
        std::memcpy(&real, rest.data(), std::min(rest.size(), sizeof real));
    }
    using TimePoint = bingo::TextFormat::TimePoint;
    const std::vector<bingo::TextFormat::Arg> args = {number,
                                                      static_cast<std::uint64_t>(number),
                                                      real,
                                                      static_cast<float>(real),
                                                      std::string(rest),
                                                      TimePoint(TimePoint::duration(number)),
                                                      true,
                                                      std::monostate{}};
    bingo::fuzz::Expect([&] {
        try {
            bingo::TextFormat::FormatArgs(format, args);
        } catch (const std::length_error&) {
            // the bound on the whole result, reported as it should be
        }
    });
    for (const auto& arg : args) bingo::fuzz::Expect([&] { bingo::TextFormat::FormatValue(arg, format); });
    return 0;
}

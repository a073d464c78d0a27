#include "hub/FourPartVersion.h"

#include <limits>

#include "core/FormatError.h"

namespace bingo {

namespace {

[[noreturn]] void Invalid(std::string_view text) {
    throw FormatError("not a version of two to four parts: \"" + std::string(text) + "\"");
}

std::int64_t ParsePart(std::string_view part, std::string_view whole) {
    if (part.empty()) Invalid(whole);
    std::int64_t value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9') Invalid(whole);
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) Invalid(whole);
    }
    return value;
}

}  // namespace

FourPartVersion FourPartVersion::Parse(std::string_view text) {
    FourPartVersion version;
    std::size_t count = 0;
    std::string_view rest = text;
    while (true) {
        if (count == version.parts_.size()) Invalid(text);
        const std::size_t point = rest.find('.');
        version.parts_[count++] = ParsePart(rest.substr(0, point), text);
        if (point == std::string_view::npos) break;
        rest.remove_prefix(point + 1);
    }
    if (count < 2) Invalid(text);
    return version;
}

std::string FourPartVersion::ToString() const {
    std::string text;
    for (const std::int64_t part : parts_) {
        if (part == kAbsent) break;
        if (!text.empty()) text += '.';
        text += std::to_string(part);
    }
    return text;
}

}  // namespace bingo

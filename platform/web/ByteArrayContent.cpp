/*
 * Checks media types and header fields before a request body stores them. `IsValidMediaType`
 * splits the text at semicolons, checks type and subtype as names, then passes each remaining
 * piece to `IsValidParameter`. The setters run their checks first, so refused input leaves the
 * content unchanged.
 */
#include "platform/web/ByteArrayContent.h"

#include <stdexcept>

namespace web {

namespace {

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // For "  a b " the ends are 2 and 4, so three characters remain and the inner space is kept.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A parameter value is a token or a quoted string without line breaks.
bool IsValidParameter(std::string_view parameter) {
    const auto equals = parameter.find('=');
    if (equals == std::string_view::npos) return false;
    const auto name = TrimSpaces(parameter.substr(0, equals));
    const auto value = TrimSpaces(parameter.substr(equals + 1));
    if (!Headers::IsValidName(name)) return false;
    // Two characters at least, so that a lone quote is not taken as both opening and closing.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return Headers::IsValidValue(value);
    return Headers::IsValidName(value);
}

}  // namespace

bool ByteArrayContent::IsValidMediaType(std::string_view mediaType) {
    const auto semicolon = mediaType.find(';');
    // Without a semicolon the length is npos, and `substr` then takes the whole text.
    const auto type = TrimSpaces(mediaType.substr(0, semicolon));
    const auto slash = type.find('/');
    if (slash == std::string_view::npos || !Headers::IsValidName(type.substr(0, slash)) ||
        !Headers::IsValidName(type.substr(slash + 1))) {
        return false;
    }
    auto rest = semicolon == std::string_view::npos ? std::string_view{} : mediaType.substr(semicolon + 1);
    // Nothing after the last semicolon ends the loop, so "text/plain;" is accepted.
    while (!rest.empty()) {
        const auto next = rest.find(';');
        if (!IsValidParameter(rest.substr(0, next))) return false;
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    return true;
}

void ByteArrayContent::SetMediaType(std::string_view mediaType) {
    if (!IsValidMediaType(mediaType))
        throw std::invalid_argument("not a valid media type: " + std::string(mediaType));
    mediaType_ = std::string(mediaType);
}

bool ByteArrayContent::TryAddWithoutValidation(std::string name, std::string value) {
    if (!Headers::IsValidName(name) || !Headers::IsValidValue(value)) return false;
    headers_.Add(std::move(name), std::move(value));
    return true;
}

}  // namespace web

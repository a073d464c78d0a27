/*
 * Builds the tag object in a fixed order and cleans the exception text before it goes in.
 */
#include "sdk/HelpShiftTags.h"

#include <nlohmann/json.hpp>

namespace bingo {

std::string HelpShiftTags::CleanExceptionText(std::string_view text) {
    std::string clean;
    for (const char c : text) {
        // Unsigned, because a signed char would make UTF-8 bytes from 0x80 up negative and drop
        // them as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        clean += c;
    }
    if (clean.size() <= kMaxExceptionLength) return clean;
    // Cut on a character boundary: never inside a UTF-8 sequence.
    std::size_t cut = kMaxExceptionLength;
    while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) --cut;
    // The limit counts bytes: a three-byte character starting at byte 255 moves the cut from 256
    // to 255.
    clean.resize(cut);
    return clean;
}

std::string HelpShiftTags::ToJson() const {
    nlohmann::ordered_json tags = nlohmann::ordered_json::object();
    tags[sandbox ? "sandbox" : "prod"] = "";
    if (lastGameId && !lastGameId->empty()) tags["lastgameid"] = *lastGameId;
    if (eliteKp) tags["elite_kp"] = "true";
    if (lastException && !lastException->empty())
        tags[std::string(kLastExceptionKey)] = CleanExceptionText(*lastException);
    if (deviceId) tags["device_id"] = *deviceId;
    // Invalid UTF-8 is replaced; the default handler would throw.
    return tags.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace bingo

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "updater/FileDesc.h"

namespace bingo {

// Whether a downloaded body is the file its manifest entry describes: its length must be the entry's
// size, and when the entry's hash is an MD5 digest (32 hexadecimal digits, either case) the body's
// digest must match it. Other hash forms are not checked.
class DownloadedFileCheck {
public:
    // What is wrong with the body, or none when it matches the entry.
    static std::optional<std::string> Problem(const FileDesc& entry, std::span<const std::uint8_t> body);
    static bool IsMd5Text(std::string_view hash);
};

}  // namespace bingo

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Whole-file reads sized from the file and done in one read (going on after interruptions, and on to
// the real end when the file grew or reports no size). None when the file cannot be opened or read.
class WholeFile {
public:
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file);
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
};

}  // namespace engine

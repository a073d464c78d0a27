#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::testing {

// The bytes of a text, e.g. Bytes("abc").
std::vector<std::uint8_t> Bytes(std::string_view text);
// The bytes as a text, e.g. of a received body.
std::string Text(std::span<const std::uint8_t> bytes);
// "10 f1 e7" or "10f1e7": whitespace between digits is ignored.
std::vector<std::uint8_t> FromHex(std::string_view hex);
// `size` bytes that look random but are the same for the same seed.
std::vector<std::uint8_t> SampleBytes(std::size_t size, std::uint32_t seed = 1);

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// The names of the entries of a folder, sorted (to see, say, that no temporary file is left).
std::vector<std::string> FileNames(const std::filesystem::path& folder);

}  // namespace bingo::testing

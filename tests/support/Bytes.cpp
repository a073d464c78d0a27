/*
 * Converts between text, hex digits and bytes, makes repeatable sample data, and reads, writes and
 * lists files for tests. A file or folder that cannot be opened raises an exception, so a test
 * does not carry on with empty data.
 */
#include "tests/support/Bytes.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/engine/WholeFile.h"

namespace bingo::testing {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string Text(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::string digits;
    for (const char c : hex) {
        if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
    }
    // Whitespace is already gone, so only digits count: "10 f1 e" has five and is refused.
    if (digits.size() % 2 != 0) throw std::invalid_argument("FromHex: odd number of digits");
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::vector<std::uint8_t> SampleBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> bytes(size);
    // Keeps the low 8 bits of each draw. The sequence of mt19937 is fixed by the C++ standard, so
    // a seed gives the same bytes on every platform.
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(generator());
    return bytes;
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::optional<std::vector<std::uint8_t>> bytes = engine::WholeFile::ReadBytes(path);
    if (!bytes) throw std::runtime_error("ReadFileBytes: cannot open " + path.string());
    return std::move(*bytes);
}

void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Replaces old content; the folder must exist, since a stream creates none.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("WriteFileBytes: cannot write " + path.string());
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace bingo::testing

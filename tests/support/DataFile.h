#pragma once

#include <filesystem>
#include <string>

namespace bingo::testing {

// The bytes of a file under the repository's data/ folder; fails the test when it cannot be read.
std::string ReadDataFile(const std::filesystem::path& relative);

}  // namespace bingo::testing

#include "tests/support/DataFile.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace bingo::testing {

std::string ReadDataFile(const std::filesystem::path& relative) {
    std::ifstream in(std::filesystem::path(BINGO_DATA_DIR) / relative, std::ios::binary);
    EXPECT_TRUE(in.good()) << "no data file " << relative;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace bingo::testing

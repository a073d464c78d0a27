/*
 * Reads whole data files from the folder built in as BINGO_DATA_DIR.
 */
#include "tests/support/DataFile.h"

#include <gtest/gtest.h>

#include "platform/engine/WholeFile.h"

namespace bingo::testing {

std::string ReadDataFile(const std::filesystem::path& relative) {
    std::optional<std::string> text =
        engine::WholeFile::ReadText(std::filesystem::path(BINGO_DATA_DIR) / relative);
    // EXPECT does not stop the test; it goes on with empty text.
    EXPECT_TRUE(text.has_value()) << "no data file " << relative;
    return text.value_or("");
}

}  // namespace bingo::testing

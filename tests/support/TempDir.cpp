/*
 * Ties a uniquely named temporary folder to an object's lifetime.
 */
#include "tests/support/TempDir.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace bingo::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bingo-test-XXXXXX").string();
    // mkdtemp overwrites the X's in `pattern` with the chosen name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // A failed removal must not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace bingo::testing

#pragma once

#include <string>

namespace bingo {

// One file set of a file-set list: its name and the digest of its content.
struct FileMD5Pair {
    std::string fileName;
    std::string md5;
};

}  // namespace bingo

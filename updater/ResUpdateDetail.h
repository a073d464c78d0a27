#pragma once

#include <string>

namespace bingo {

// The target versions of a version answer.
struct ResUpdateDetail {
    std::string DataVersion;     // table-data group
    std::string ResVersionNum;   // revision number, a decimal integer
    std::string AndroidVersion;  // engine asset-bundle group
    std::string IOSVersion;      // not read
};

}  // namespace bingo

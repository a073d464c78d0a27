#pragma once

#include <string>
#include <vector>

namespace bingo {

// One row of the bundle table: a bundle and the bundles it needs loaded first (direct ones only).
struct ABTableItem {
    std::string Name;
    std::vector<std::string> Dependencies;
};

}  // namespace bingo

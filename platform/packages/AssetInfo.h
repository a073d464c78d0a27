#pragma once

#include <string>
#include <vector>

namespace pkg {

// An asset of a package's active manifest, as a tag query describes it.
struct AssetInfo {
    std::string location;
    std::string bundleName;
    std::vector<std::string> tags;  // its bundle's tags
};

}  // namespace pkg

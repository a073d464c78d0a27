#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/packages/BundleCache.h"
#include "platform/packages/PackageManifest.h"

namespace pkg {

// One bundle to fetch, with the URLs built from its package's roots when the list was made.
struct BundleDownloadEntry {
    std::string bundleName;
    std::string fileName;
    std::int64_t sizeBytes = 0;
    std::string mainUrl;
    std::string fallbackUrl;
    // What must arrive (size and digest), and the cache it goes into.
    PackageManifest::Bundle bundle;
    std::shared_ptr<BundleCache> cache;
};

using DownloadList = std::vector<BundleDownloadEntry>;

}  // namespace pkg

#pragma once

#include <cstdint>

namespace tessaro::assetbundlemanager::runtime {

// Why the bundle manager's start-up failed.
enum class ResourceLoadInitError : std::int32_t {
    LoadResManifestFailure = 0,
    UnKnow = 1,
};

}  // namespace tessaro::assetbundlemanager::runtime

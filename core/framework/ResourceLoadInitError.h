#pragma once

#include <cstdint>
#include <string>

namespace tessaro::assetbundlemanager::runtime {

// Why the bundle manager's start-up failed. The framework launcher reports it, so it lives below the
// bundle manager.
enum class ResourceLoadInitError : std::int32_t {
    LoadResManifestFailure = 0,
    UnKnow = 1,
};

// The member's name; a value without a member prints as its number.
inline std::string ResourceLoadInitErrorName(ResourceLoadInitError error) {
    switch (error) {
        case ResourceLoadInitError::LoadResManifestFailure:
            return "LoadResManifestFailure";
        case ResourceLoadInitError::UnKnow:
            return "UnKnow";
    }
    return std::to_string(static_cast<std::int32_t>(error));
}

}  // namespace tessaro::assetbundlemanager::runtime

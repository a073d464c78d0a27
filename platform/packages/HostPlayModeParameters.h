#pragma once

#include <string>

#include "platform/packages/IQueryServices.h"

namespace pkg {

// How a package in host play mode reaches its content: bundles shipped in the app first (the query
// service names them), then the cache, then the main and the fallback server root.
struct HostPlayModeParameters {
    // Must outlive the package's use of it.
    IQueryServices* queryServices = nullptr;
    std::string defaultHostServer;
    std::string fallbackHostServer;
    // The key that signs this package's manifests: 32 bytes in hexadecimal.
    std::string manifestPublicKey;
    // Bounds of each request of the initialisation, and of a fetch that a synchronous load must make:
    // seconds per attempt and attempts after the first (alternating main and fallback root).
    int requestTimeoutSeconds = 60;
    int syncLoadRetries = 3;
};

}  // namespace pkg

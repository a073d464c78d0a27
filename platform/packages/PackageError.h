#pragma once

#include <stdexcept>

namespace pkg {

// Bad outside input met by the package system: a manifest, a bundle, a cache file, a parameter.
class PackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace pkg

#pragma once

#include "platform/engine/InputError.h"

namespace pkg {

// Bad outside input met by the package system: a manifest, a bundle, a cache file, a parameter.
class PackageError : public engine::InputError {
public:
    using engine::InputError::InputError;
};

}  // namespace pkg

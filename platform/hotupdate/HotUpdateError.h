#pragma once

#include <stdexcept>

namespace hotupdate {

// A module that cannot be loaded: bytes that are no module, no entry point, another contract version.
class ModuleLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A call that names a type or a method the module lacks, or passes arguments the method cannot take.
class MissingMemberError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace hotupdate

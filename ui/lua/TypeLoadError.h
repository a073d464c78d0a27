#pragma once

#include <stdexcept>

namespace tessaro::luamodule::runtime {

// A type asked for by name that is not there; the message is the name.
class TypeLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tessaro::luamodule::runtime

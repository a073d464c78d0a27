#pragma once

#include <stdexcept>

namespace pkg {

// A required reference that the caller left empty.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace pkg

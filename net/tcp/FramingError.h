#pragma once

#include <stdexcept>

namespace tessaro::framework::network {

// A byte stream that cannot be cut into frames (a negative or too long length): the connection
// cannot go on.
class FramingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tessaro::framework::network

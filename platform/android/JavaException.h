#pragma once

#include <stdexcept>

namespace android {

// An error of the Java side: a missing class or method, arguments that fit no method, a failing call.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace android

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace bingo {

// An operation that needs a valid version was called on an invalid one.
class InvalidOperationForVersionException : public std::runtime_error {
public:
    explicit InvalidOperationForVersionException(std::string_view opMethod)
        : std::runtime_error("Invalid method call ! method name : " + std::string(opMethod) + "!") {}
};

}  // namespace bingo

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace bingo {

// A numeric part was read from an invalid version.
class InvalidVersionNumGetOperationException : public std::runtime_error {
public:
    explicit InvalidVersionNumGetOperationException(std::string_view propertyName)
        : std::runtime_error("Get versoin property failure , property name : " + std::string(propertyName) +
                             "!") {}
};

}  // namespace bingo

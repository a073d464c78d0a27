#pragma once

#include <string>

#include "core/ArgumentError.h"

namespace bingo {

// A required argument was missing; names the parameter.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& paramName)
        : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

}  // namespace bingo

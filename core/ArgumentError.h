#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace bingo {

// An argument a caller got wrong, with the name of the parameter it was passed for.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}

    const std::string& ParamName() const noexcept { return paramName_; }

private:
    std::string paramName_;
};

}  // namespace bingo

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace bingo {

// A version text that is missing or not of the form major.minor.patch.
class InvalidVersionStringException : public std::runtime_error {
public:
    InvalidVersionStringException() : std::runtime_error("Invalid version null number !") {}
    explicit InvalidVersionStringException(std::string_view versionStsr)
        : std::runtime_error("Invalid version number : " + std::string(versionStsr) + " !") {}
};

}  // namespace bingo

#pragma once

#include <stdexcept>
#include <string>

namespace bingo {

// Text that does not have the form a reader expects: a number that is not a number, a manifest or a
// record that is not the JSON it should be.
class FormatError : public std::runtime_error {
public:
    static constexpr const char* kDefaultMessage = "Input string was not in a correct format.";

    FormatError() : std::runtime_error(kDefaultMessage) {}
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bingo

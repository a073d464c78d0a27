#pragma once

#include <string>

#include "platform/engine/InputError.h"

namespace bingo {

// Text that does not have the form a reader expects: a number that is not a number, a manifest or a
// record that is not the JSON it should be.
class FormatError : public engine::InputError {
public:
    static constexpr const char* kDefaultMessage = "Input string was not in a correct format.";

    FormatError() : engine::InputError(kDefaultMessage) {}
    explicit FormatError(const std::string& message) : engine::InputError(message) {}
};

}  // namespace bingo

#pragma once

#include <string>

#include "platform/engine/InputError.h"

namespace bingo {

// A remote JSON document that cannot be read: malformed text, or a value that a reader requires
// absent or of the wrong kind. The message says which.
class JsonReadError : public engine::InputError {
public:
    explicit JsonReadError(const std::string& message) : engine::InputError(message) {}
};

}  // namespace bingo

#pragma once

#include <stdexcept>
#include <string>

namespace bingo {

// A remote JSON document that cannot be read: malformed text, or a value that a reader requires
// absent or of the wrong kind. The message says which.
class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bingo

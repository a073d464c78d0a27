#pragma once

#include <string>

#include "platform/engine/InputError.h"

namespace engine {

// A JSON document from outside that cannot be read: its text is not JSON, or a value a reader needs
// is absent or of the wrong kind. The message starts with the document, or with where in it.
class JsonReadError : public InputError {
public:
    explicit JsonReadError(const std::string& message) : InputError(message) {}
};

}  // namespace engine

#pragma once

#include <stdexcept>

namespace engine {

// Outside input that its reader refuses: a document, a record, a number or a file that does not have
// the form it should. Every reader's own error derives from it, so that a caller that only needs to
// know "the input was bad" catches it one way; the message says what and where.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine

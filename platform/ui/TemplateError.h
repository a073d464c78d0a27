#pragma once

#include <stdexcept>

namespace engine::ui {

// A template that is missing, malformed or that cannot be instantiated.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::ui

#pragma once

#include <string>

namespace engine {

// A shader as the scene refers to it: its name and whether the device can run it.
struct Shader {
    std::string name;
    bool isSupported = true;
};

}  // namespace engine

#pragma once

#include <string_view>

namespace engine {

// The engine's named rendering layers: "Default" 0 and "UI" 1.
class Layers {
public:
    Layers() = delete;

    static constexpr int kDefault = 0;
    static constexpr int kUI = 1;

    // The layer's number, or -1 for a name the engine does not know.
    static int NameToLayer(std::string_view name);
};

}  // namespace engine

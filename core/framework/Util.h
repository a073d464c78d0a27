#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace tessaro::framework {

class Util {
public:
    Util() = delete;

    // The path of `t` below `root`: names joined by "/", from the level below `root` down to `t`.
    // When `root` is not an ancestor (or is none), the path starts at the topmost ancestor. None
    // gives an empty text.
    static std::string GetTransformPath(const engine::GameObject* t, const engine::GameObject* root);
};

}  // namespace tessaro::framework

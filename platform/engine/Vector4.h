#pragma once

namespace engine {

// Four floats: a shader vector.
struct Vector4 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float w = 0.0F;
    friend bool operator==(const Vector4&, const Vector4&) = default;
};

}  // namespace engine

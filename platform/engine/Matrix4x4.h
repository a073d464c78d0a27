#pragma once

#include <array>
#include <cstddef>

namespace engine {

// A 4 x 4 matrix, element (row, column) at `m[row * 4 + column]`; points are columns (M x p).
struct Matrix4x4 {
    std::array<float, 16> m{};

    static Matrix4x4 Identity();
    // A right-handed perspective projection looking along -z, depth -1 to 1 (the clip space of the
    // OpenGL ES devices this engine describes, so the device's convention is this one).
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);

    float& At(int row, int column) { return m[Index(row, column)]; }
    float At(int row, int column) const { return m[Index(row, column)]; }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;

private:
    static std::size_t Index(int row, int column) {
        return static_cast<std::size_t>(row) * 4 + static_cast<std::size_t>(column);
    }
};

}  // namespace engine

/*
 * Builds identity and projection matrices and multiplies matrices; the two builders start from all
 * zeroes and set only the other elements.
 */
#include "platform/engine/Matrix4x4.h"

#include <cmath>
#include <numbers>

namespace engine {

Matrix4x4 Matrix4x4::Identity() {
    Matrix4x4 identity;
    for (int i = 0; i < 4; ++i) identity.At(i, i) = 1.0F;
    return identity;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    // Dividing by 360 halves the angle as well as converting it: 90 degrees gives tan 45 = 1, so
    // `f` is 1.
    const float f = 1.0F / std::tan(fieldOfViewDegrees * std::numbers::pi_v<float> / 360.0F);
    Matrix4x4 p;
    p.At(0, 0) = f / aspect;
    p.At(1, 1) = f;
    // With planes 1 and 3 these two are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 /
    // 3 = 1. The planes must differ.
    p.At(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    p.At(2, 3) = 2.0F * farPlane * nearPlane / (nearPlane - farPlane);
    p.At(3, 2) = -1.0F;
    return p;
}

// Applied to a point, the product acts as `b` first, then `a`.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0F;
            for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
            product.At(row, column) = sum;
        }
    }
    return product;
}

}  // namespace engine

#pragma once

#include "platform/ui/Vector3.h"

namespace engine::ui {

// A rotation. Angles are in degrees; `Euler` turns about z, then x, then y, and `a * b` turns by b,
// then by a, as the engine's scene conventions do (left-handed: y up, z forward).
struct Quaternion {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float w = 1.0F;

    static constexpr Quaternion Identity() { return {}; }
    // `angle` degrees about `axis` (a zero axis gives no rotation).
    static Quaternion AngleAxis(float angle, Vector3 axis);
    static Quaternion Euler(Vector3 degrees);
    // Facing `forward` with `up` as up; no rotation for a zero `forward`.
    static Quaternion LookRotation(Vector3 forward, Vector3 up);

    friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
    // The vector turned by the rotation.
    friend Vector3 operator*(const Quaternion& q, const Vector3& v);
    friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

}  // namespace engine::ui

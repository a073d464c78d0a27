/*
 * A plain value type of three floats, zero by default, with component-wise sums and differences
 * and scaling by a single factor.
 */
#pragma once

namespace engine::ui {

// A point or a scale in three dimensions.
struct Vector3 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

    static constexpr Vector3 One() { return {1.0F, 1.0F, 1.0F}; }
    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator*(const Vector3& a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    // Compares components exactly, without tolerance; a NaN component makes a vector unequal even
    // to itself.
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace engine::ui

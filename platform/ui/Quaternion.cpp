/*
 * Builds rotations from an axis and angle, from Euler angles or from a viewing direction, and
 * combines and applies them. Euler multiplies three AngleAxis results, so it depends on the
 * operand order of the quaternion product. The builders return unit quaternions, which the vector
 * product relies on.
 */
#include "platform/ui/Quaternion.h"

#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0F;

float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const float length = Length(axis);
    if (length == 0.0F) return Identity();
    const float half = angle * kRadiansPerDegree / 2.0F;
    // Dividing by the length normalises the axis: 90 degrees about (0, 0, 2) gives s of about
    // 0.354, hence z and w of about 0.707.
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, {0.0F, 1.0F, 0.0F}) * AngleAxis(degrees.x, {1.0F, 0.0F, 0.0F}) *
           AngleAxis(degrees.z, {0.0F, 0.0F, 1.0F});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const float length = Length(forward);
    if (length == 0.0F) return Identity();
    const Vector3 f = forward * (1.0F / length);
    // The operand order fixes the handedness: up (0, 1, 0) and forward (0, 0, 1) give r = (1, 0,
    // 0).
    Vector3 r = Cross(up, f);
    if (Length(r) == 0.0F) r = Cross({0.0F, 0.0F, 1.0F}, f);  // looking straight up or down
    r = r * (1.0F / Length(r));
    const Vector3 u = Cross(f, r);
    // The rotation whose columns are r, u and f.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    // Each branch divides by four times a component that is well away from zero, w here and
    // otherwise the largest of x, y and z. Facing (0, 0, -1) with y up gives r.x = -1, u.y = 1,
    // f.z = -1, so the trace is -1, the y branch runs with s = 4, and the result is (0, 1, 0, 0).
    if (trace > 0.0F) {
        const float s = std::sqrt(trace + 1.0F) * 2.0F;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, s / 4.0F};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0F + r.x - u.y - f.z) * 2.0F;
        q = {s / 4.0F, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0F + u.y - r.x - f.z) * 2.0F;
        q = {(u.x + r.y) / s, s / 4.0F, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0F + f.z - r.x - u.y) * 2.0F;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, s / 4.0F, (r.y - u.x) / s};
    }
    return q;
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const Vector3 u{q.x, q.y, q.z};
    // The expanded form of q * v * conjugate(q), which holds only for a unit q.
    const Vector3 t = Cross(u, v) * 2.0F;
    return v + t * q.w + Cross(u, t);
}

}  // namespace engine::ui

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

// Plain value types of the engine: world units, degrees unless a name says radians.
namespace engine {

inline constexpr float Deg2Rad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float Rad2Deg = 180.0f / std::numbers::pi_v<float>;

// The value the share t of the way from a to b, t clamped to [0, 1] so the result stays between them.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
// `current` moved toward `target` by at most `maxDelta`, never past it.
constexpr float MoveTowards(float current, float target, float maxDelta)
{
    return target - current > maxDelta ? current + maxDelta : target - current < -maxDelta ? current - maxDelta : target;
}

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vector2, Vector2) = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Unit length in the same direction; the zero vector for a length of 1e-5 or less.
    Vector2 Normalized() const
    {
        const float length = Magnitude();
        return length > 1e-5f ? Vector2{x / length, y / length} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t clamped to [0, 1], as for the scalar Lerp.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
    // `current` moved in a straight line toward `target` by at most `maxDistance`, never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance)
    {
        const Vector2 gap = target - current;
        const float distance = gap.Magnitude();
        return distance <= maxDistance || distance == 0.0f ? target : current + gap * (maxDistance / distance);
    }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}

    constexpr Vector2 XY() const { return {x, y}; }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }
    friend constexpr bool operator==(Vector3, Vector3) = default;
    // Component-wise product, as a scale applies to a position.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Unit length in the same direction; the zero vector for a length of 1e-5 or less.
    Vector3 Normalized() const
    {
        const float length = Magnitude();
        return length > 1e-5f ? Vector3{x / length, y / length, z / length} : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // t clamped to [0, 1], as for the scalar Lerp.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
    // `current` moved in a straight line toward `target` by at most `maxDistance`, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance)
    {
        const Vector3 gap = target - current;
        const float distance = gap.Magnitude();
        return distance <= maxDistance || distance == 0.0f ? target : current + gap * (maxDistance / distance);
    }
};

// A rotation. Euler angles are in degrees and apply about z, then x, then y (the usual order of 2D
// engines, so a rotation made from a z angle alone reads back as that angle).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static Quaternion AngleZ(float degrees) { return AngleAxis(degrees, {0.0f, 0.0f, 1.0f}); }
    // `axis` need not be of unit length; the zero axis gives no rotation.
    static Quaternion AngleAxis(float degrees, Vector3 axis)
    {
        const Vector3 unit = axis.Normalized();
        const float half = degrees * Deg2Rad * 0.5f;
        const float s = std::sin(half);
        return unit == Vector3{} ? Quaternion{} : Quaternion{unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
    }
    static Quaternion Euler(Vector3 degrees)
    {
        return AngleAxis(degrees.y, {0.0f, 1.0f, 0.0f}) * AngleAxis(degrees.x, {1.0f, 0.0f, 0.0f}) *
               AngleAxis(degrees.z, {0.0f, 0.0f, 1.0f});
    }
    // The Euler angles of this rotation, each in [0, 360). At x = +-90 (gimbal lock) z reads 0 and y
    // carries the whole turn about the vertical.
    Vector3 EulerAngles() const
    {
        const auto wrap = [](float degrees) {
            float wrapped = std::fmod(degrees, 360.0f);
            if (wrapped < 0.0f)
                wrapped += 360.0f;
            // A tiny negative angle rounds up to 360 itself.
            return wrapped >= 360.0f ? 0.0f : wrapped;
        };
        const float sinX = std::clamp(-2.0f * (y * z - w * x), -1.0f, 1.0f);
        if (std::abs(sinX) > 0.99999f) {
            const float yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
            return {wrap(std::asin(sinX) * Rad2Deg), wrap(yaw * Rad2Deg), 0.0f};
        }
        return {wrap(std::asin(sinX) * Rad2Deg),
                wrap(std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Rad2Deg),
                wrap(std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Rad2Deg)};
    }
    // The rotation about z in degrees, in (-180, 180]; rotations about other axes are ignored.
    float ZAngle() const
    {
        return std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)) * Rad2Deg;
    }
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Unit length; the identity for a length of 1e-5 or less.
    Quaternion Normalized() const
    {
        const float length = std::sqrt(Dot(*this, *this));
        return length > 1e-5f ? Quaternion{x / length, y / length, z / length, w / length} : Quaternion{};
    }
    // The angle in degrees, 0 to 180, that turns `a` into `b`.
    static float Angle(Quaternion a, Quaternion b)
    {
        const float dot = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
        return dot > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(dot) * Rad2Deg;
    }
    // The rotation the share t of the way from `a` to `b` along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t)
    {
        t = std::clamp(t, 0.0f, 1.0f);
        a = a.Normalized();
        b = b.Normalized();
        float dot = Dot(a, b);
        if (dot < 0.0f) {
            b = {-b.x, -b.y, -b.z, -b.w};
            dot = -dot;
        }
        // Nearly equal rotations: a straight blend, where the arc's sine would divide by almost zero.
        if (dot > 0.9995f)
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
                .Normalized();
        const float arc = std::acos(dot);
        const float fromA = std::sin((1.0f - t) * arc) / std::sin(arc);
        const float fromB = std::sin(t * arc) / std::sin(arc);
        return {a.x * fromA + b.x * fromB, a.y * fromA + b.y * fromB, a.z * fromA + b.z * fromB,
                a.w * fromA + b.w * fromB};
    }
    // `from` turned toward `to` by at most `maxDegrees`, never past it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees)
    {
        const float angle = Angle(from, to);
        // A negative maximum leaves `from` as it is: the Slerp clamps the share at 0.
        return angle <= maxDegrees || angle == 0.0f ? to.Normalized() : Slerp(from, to, maxDegrees / angle);
    }
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b)
    {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    constexpr Vector3 Rotate(Vector3 v) const
    {
        const Vector3 u{x, y, z};
        const auto cross = [](Vector3 a, Vector3 b) {
            return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        };
        const Vector3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

// Four channels from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend constexpr bool operator==(Color, Color) = default;
};

// Four channels from 0 to 255, as images and screens store them.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // Each channel clamped to [0, 1] and rounded to the nearest byte.
    static constexpr Color32 From(Color color)
    {
        const auto byte = [](float channel) {
            return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend constexpr bool operator==(Color32, Color32) = default;
};

// An axis-aligned rectangle: its bottom-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend constexpr bool operator==(Rect, Rect) = default;
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

} // namespace engine

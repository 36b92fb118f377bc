#pragma once

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Places a collider's local points in the frame of the body that carries it (or the world): the
// object's scale first, then its rotation, then its position in that frame.
struct ShapeFrame2D {
    Vector2 origin;
    float cos = 1.0f;
    float sin = 0.0f;
    Vector2 scale{1.0f, 1.0f};

    static ShapeFrame2D Of(Vector2 origin, float degrees, Vector2 scale)
    {
        return {origin, std::cos(degrees * Deg2Rad), std::sin(degrees * Deg2Rad), scale};
    }
    Vector2 Apply(Vector2 local) const
    {
        const Vector2 scaled{local.x * scale.x, local.y * scale.y};
        return {origin.x + cos * scaled.x - sin * scaled.y, origin.y + sin * scaled.x + cos * scaled.y};
    }
    // Circles stay round: they take the larger of the two scales.
    float ScaleRadius(float radius) const { return radius * std::fmax(std::fabs(scale.x), std::fabs(scale.y)); }
};

// The corners of one convex piece, at most Box2D's 8, kept inline: building a collider's shapes (for
// its bounds every frame of a drag, say) allocates nothing.
class ShapePoints {
public:
    static constexpr std::size_t Capacity = 8;

    ShapePoints() = default;
    ShapePoints(std::initializer_list<Vector2> points)
    {
        for (Vector2 point : points)
            push_back(point);
    }
    void push_back(Vector2 point)
    {
        assert(_size < Capacity && "a convex piece has at most 8 corners: Decompose cuts larger ones");
        _points[_size++] = point;
    }
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    const Vector2* begin() const { return _points.data(); }
    const Vector2* end() const { return _points.data() + _size; }
    const Vector2& operator[](std::size_t index) const { return _points[index]; }

private:
    std::array<Vector2, Capacity> _points{};
    std::size_t _size = 0;
};

// One convex piece of a collider: a polygon of up to 8 points, or a circle when `points` is empty.
struct ConvexShape2D {
    ShapePoints points;
    Vector2 center;
    float radius = 0.0f;

    bool IsCircle() const { return points.empty(); }
};

namespace shape2d {

// Points closer than this are one point, and pieces thinner than it are dropped: the same tolerance
// Box2D welds with, doubled, so a piece kept here never trips Box2D's own checks.
inline constexpr float WeldDistance = 0.005f;

bool IsFinite(Vector2 v);
// Twice the signed area: positive for counter-clockwise points.
float SignedArea2(std::span<const Vector2> points);
// The convex hull, counter-clockwise, without repeated or collinear points; empty when the points
// span no area worth simulating.
std::vector<Vector2> ConvexHull(std::span<const Vector2> points);
// A simple polygon cut into convex pieces in the same space: the polygon itself when it is convex
// with at most 8 corners, triangles otherwise. False when the outline crosses itself.
bool Decompose(std::span<const Vector2> path, std::vector<std::vector<Vector2>>& pieces);
// Why a path cannot be a collider outline, or empty when it can.
std::string CheckPath(std::span<const Vector2> path);

} // namespace shape2d
} // namespace engine

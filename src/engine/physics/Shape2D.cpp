/*
 * Turns lists of 2D points into convex pieces for the physics and explains why an outline cannot
 * be used. The tests rest on the sign of one cross product, and points nearer than WeldDistance
 * are first merged into one corner. ConvexHull wraps loose points in any order, while Decompose
 * cuts an ordered outline by ear clipping. CheckPath looks for non-finite numbers and crossing
 * edges, then makes a trial run of Decompose to measure the area. Nothing is kept between calls.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>

namespace engine::shape2d {

namespace {
// Twice the signed area of the triangle o, a, b: positive when the way from o over a to b turns
// left, 0 when the three are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Whether segments ab and cd share a point.
bool Crosses(Vector2 a, Vector2 b, Vector2 c, Vector2 d)
{
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // A proper crossing: the ends of each segment lie strictly on opposite sides of the other's
    // line.
    if (((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) && ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f)))
        return true;
    // Asked only about a point already in line with p and q, where being inside their bounding box
    // means being between them.
    const auto onSegment = [](Vector2 p, Vector2 q, Vector2 r) {
        return std::fmin(p.x, q.x) <= r.x && r.x <= std::fmax(p.x, q.x) && std::fmin(p.y, q.y) <= r.y && r.y <= std::fmax(p.y, q.y);
    };
    return (d1 == 0.0f && onSegment(c, d, a)) || (d2 == 0.0f && onSegment(c, d, b)) || (d3 == 0.0f && onSegment(a, b, c)) ||
           (d4 == 0.0f && onSegment(a, b, d));
}

// Needs a, b, c counter-clockwise; a point on an edge counts as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c)
{
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Consecutive repeats (and a last point equal to the first) are one corner.
std::vector<Vector2> Welded(std::span<const Vector2> path)
{
    std::vector<Vector2> points;
    // Each point is compared with the last one kept, not with its neighbour in the path: of x = 0,
    // 0.003 and 0.006 the second is dropped and the third stays.
    for (Vector2 p : path)
        if (points.empty() || (p - points.back()).Magnitude() >= WeldDistance)
            points.push_back(p);
    while (points.size() > 1 && (points.front() - points.back()).Magnitude() < WeldDistance)
        points.pop_back();
    return points;
}
} // namespace

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float SignedArea2(std::span<const Vector2> points)
{
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        // A unit square gives 2 counter-clockwise and -2 clockwise.
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<Vector2> ConvexHull(std::span<const Vector2> input)
{
    std::vector<Vector2> points(input.begin(), input.end());
    if (points.size() < 3)
        return {};
    // The chains below need the points from left to right, ties from bottom to top.
    std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain; a turn this close to straight counts as straight, so Box2D, which drops
    // collinear points too, ends up with the same corners.
    const float straight = WeldDistance * WeldDistance * 0.01f;
    std::vector<Vector2> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= straight)
            --k;
        hull[k++] = points[i];
    }
    // The upper chain runs back from the second-last point, as the last one already ends the lower
    // chain; `lower` keeps that shared point from being popped.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= straight)
            --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the point the lower one began with, so that repeat is cut off.
    hull.resize(k > 0 ? k - 1 : 0);
    std::vector<Vector2> welded = Welded(hull);
    if (welded.size() < 3 || SignedArea2(welded) < WeldDistance * WeldDistance)
        return {};
    return welded;
}

bool Decompose(std::span<const Vector2> path, std::vector<std::vector<Vector2>>& pieces)
{
    // Pieces are appended, never cleared, and too few corners add none yet still return true.
    std::vector<Vector2> points = Welded(path);
    if (points.size() < 3)
        return true;
    if (SignedArea2(points) < 0.0f)
        std::reverse(points.begin(), points.end());

    bool convex = points.size() <= 8;
    for (std::size_t i = 0; convex && i < points.size(); ++i)
        convex = Cross(points[i], points[(i + 1) % points.size()], points[(i + 2) % points.size()]) >= 0.0f;
    if (convex) {
        pieces.push_back(points);
        return true;
    }

    // Ear clipping: a corner whose triangle turns left and holds no other corner is cut off.
    std::vector<Vector2> ring = points;
    while (ring.size() > 3) {
        bool cut = false;
        for (std::size_t i = 0; i < ring.size() && !cut; ++i) {
            const std::size_t prev = (i + ring.size() - 1) % ring.size(), next = (i + 1) % ring.size();
            const Vector2 a = ring[prev], b = ring[i], c = ring[next];
            const float turn = Cross(a, b, c);
            // An inward corner cannot be an ear; it may become one after its neighbours are cut.
            if (turn < 0.0f)
                continue;
            bool empty = true;
            for (std::size_t j = 0; j < ring.size() && empty; ++j)
                if (j != prev && j != i && j != next && InTriangle(ring[j], a, b, c))
                    empty = false;
            if (!empty)
                continue;
            // A straight corner is removed without a piece, since its triangle has no area.
            if (turn > 0.0f)
                pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        // Each round must remove a corner, or the loop would never end. Pieces cut before this
        // point stay in the list.
        if (!cut)
            return false;
    }
    pieces.push_back(ring);
    return true;
}

std::string CheckPath(std::span<const Vector2> path)
{
    for (std::size_t i = 0; i < path.size(); ++i)
        if (!IsFinite(path[i]))
            return "point " + std::to_string(i) + " is not a finite number";
    if (Welded(path).size() < 3)
        return "has " + std::to_string(path.size()) + " distinct points; an outline needs at least 3";
    const std::vector<Vector2> ring = Welded(path);
    // Neighbouring edges share a corner and would count as crossing, so j starts two edges on.
    // That also keeps i + 1 inside the ring.
    for (std::size_t i = 0; i < ring.size(); ++i)
        for (std::size_t j = i + 2; j < ring.size(); ++j) {
            if (i == 0 && j == ring.size() - 1)
                continue; // the closing edge meets the first one at its corner
            if (Crosses(ring[i], ring[i + 1], ring[j], ring[(j + 1) % ring.size()]))
                return "crosses itself; an outline must not";
        }
    std::vector<std::vector<Vector2>> pieces;
    if (!Decompose(path, pieces))
        return "crosses itself; an outline must not";
    // These are doubled areas, so the limit of 0.000025 means an enclosed area of 0.0000125.
    float area = 0.0f;
    for (const auto& piece : pieces)
        area += std::fabs(SignedArea2(piece));
    if (area < WeldDistance * WeldDistance)
        return "encloses no area";
    return {};
}

} // namespace engine::shape2d

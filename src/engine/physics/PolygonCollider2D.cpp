/*
 * Keeps a list of outlines and turns them into convex shapes for the 2D physics. SetPath and
 * SetPathCount check their input before they store anything, then report the change through
 * ShapeChanged. CheckSettings puts the stored outlines through the same path check, and
 * BuildShapes cuts each outline and places the pieces in the given frame.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/Log.h"
#include "engine/physics/PhysicsText.h"

namespace engine {

QUOR_REGISTER(PolygonCollider2D)
{
    type.Field("paths", &PolygonCollider2D::_paths);
    type.Method("PathCount", &PolygonCollider2D::PathCount)
        .Method("GetPath", &PolygonCollider2D::GetPath)
        .Method("SetPath", &PolygonCollider2D::SetPath)
        .Method("SetPathCount", &PolygonCollider2D::SetPathCount);
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const
{
    if (index < 0 || index >= PathCount())
        return {};
    return _paths[static_cast<std::size_t>(index)];
}

bool PolygonCollider2D::SetPath(int index, const std::vector<Vector2>& points)
{
    const std::string place = physics_text::PlaceOf(*this) + ": SetPath(" + std::to_string(index) + ")";
    // With two outlines, 0 and 1 replace, 2 adds and 3 is refused, so the list cannot get gaps.
    if (index < 0 || index > PathCount()) {
        Log::Error(place + ": the index must run from 0 to PathCount() (" + std::to_string(PathCount()) +
                   "); nothing changed");
        return false;
    }
    if (const std::string problem = shape2d::CheckPath(points); !problem.empty()) {
        Log::Error(place + ": the outline " + problem + "; nothing changed");
        return false;
    }
    // Grows the list only after both checks have passed, so a refused call leaves no empty outline
    // behind.
    if (index == PathCount())
        _paths.emplace_back();
    _paths[static_cast<std::size_t>(index)].assign(points.begin(), points.end());
    ShapeChanged();
    return true;
}

void PolygonCollider2D::SetPathCount(int count)
{
    if (count < 0 || count > PathCount()) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetPathCount(" + std::to_string(count) +
                   "): only drops outlines, so the count must run from 0 to " + std::to_string(PathCount()) +
                   "; add outlines with SetPath");
        return;
    }
    // The count is at most the current size here, so this only drops outlines from the end; 0
    // drops them all.
    _paths.resize(static_cast<std::size_t>(count));
    ShapeChanged();
}

std::string PolygonCollider2D::CheckSettings() const
{
    // Stops at the first bad outline. An empty result means no problem was found, which includes
    // an empty list.
    for (std::size_t i = 0; i < _paths.size(); ++i)
        if (const std::string problem = shape2d::CheckPath(_paths[i]); !problem.empty())
            return "paths[" + std::to_string(i) + "] " + problem;
    return {};
}

void PolygonCollider2D::BuildShapes(const ShapeFrame2D& frame, std::vector<ConvexShape2D>& shapes) const
{
    std::vector<std::vector<Vector2>> pieces;
    for (const std::vector<Vector2>& path : _paths) {
        pieces.clear();
        // An outline that cannot be cut adds no shapes, while the others still do.
        if (!shape2d::Decompose(path, pieces))
            continue;
        for (const std::vector<Vector2>& piece : pieces) {
            ConvexShape2D& shape = shapes.emplace_back();
            // The offset is added before the frame is applied, so the frame transforms it together
            // with the point.
            for (Vector2 point : piece)
                shape.points.push_back(frame.Apply(Offset() + point));
        }
    }
}

} // namespace engine

#pragma once



#include "engine/physics/Collider2D.h"

namespace engine {

// One or more outlines, each a closed list of points in the object's local space (the offset is added
// to every point). An outline may be concave; it must not cross itself. The physics cuts each one into
// convex pieces. The default is one unit square.
class PolygonCollider2D final : public Collider2D {
    QUOR_OBJECT(PolygonCollider2D, Collider2D)

public:
    int PathCount() const { return static_cast<int>(_paths.size()); }
    // The points of outline `index`; empty for an index out of range.
    std::vector<Vector2> GetPath(int index) const;
    // Replaces outline `index`, or adds it when `index` is PathCount(). Returns false (and logs why)
    // when the index is out of range or the outline cannot make a shape, leaving the collider as it was.
    bool SetPath(int index, const std::vector<Vector2>& points);
    void SetPathCount(int count);

    void BuildShapes(const ShapeFrame2D& frame, std::vector<ConvexShape2D>& shapes) const override;

protected:
    std::string CheckSettings() const override;

private:
    std::vector<std::vector<Vector2>> _paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

} // namespace engine

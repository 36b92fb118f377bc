/*
 * Gives the 2D physics one four-cornered convex piece made from the size and offset. SetSize and
 * CheckSettings share one check, so a size set by code and one written through the registered
 * field obey the same rule.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/Log.h"
#include "engine/physics/PhysicsText.h"

namespace engine {

QUOR_REGISTER(BoxCollider2D)
{
    type.Field("size", &BoxCollider2D::_size);
    type.Method("Size", &BoxCollider2D::Size).Method("SetSize", &BoxCollider2D::SetSize);
}

namespace {
std::string CheckSize(Vector2 size)
{
    // The negated comparison refuses NaN as well; IsFinite stops infinite sides.
    if (!(size.x > 0.0f && size.y > 0.0f) || !shape2d::IsFinite(size))
        return "size " + physics_text::Text(size) + ": both sides must be greater than 0";
    return {};
}
} // namespace

void BoxCollider2D::SetSize(Vector2 size)
{
    if (const std::string problem = CheckSize(size); !problem.empty()) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetSize: " + problem + "; it stays " + physics_text::Text(_size));
        return;
    }
    // Stored before ShapeChanged, which checks the settings again from the fields.
    _size = size;
    ShapeChanged();
}

std::string BoxCollider2D::CheckSettings() const { return CheckSize(_size); }

void BoxCollider2D::BuildShapes(const ShapeFrame2D& frame, std::vector<ConvexShape2D>& shapes) const
{
    const Vector2 half = _size * 0.5f;
    ConvexShape2D& box = shapes.emplace_back();
    // Corners run counterclockwise from the lower left: size (2, 1) without offset starts at (-1,
    // -0.5).
    box.points = {frame.Apply(Offset() + Vector2{-half.x, -half.y}), frame.Apply(Offset() + Vector2{half.x, -half.y}),
                  frame.Apply(Offset() + Vector2{half.x, half.y}), frame.Apply(Offset() + Vector2{-half.x, half.y})};
}

} // namespace engine

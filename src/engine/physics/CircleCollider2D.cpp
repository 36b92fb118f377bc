/*
 * Gives the 2D physics a circle as a centre and radius, with no corner points. The setter and
 * CheckSettings apply the same radius check.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/Log.h"
#include "engine/physics/PhysicsText.h"

namespace engine {

QUOR_REGISTER(CircleCollider2D)
{
    type.Field("radius", &CircleCollider2D::_radius);
    type.Method("Radius", &CircleCollider2D::Radius).Method("SetRadius", &CircleCollider2D::SetRadius);
}

namespace {
std::string CheckRadius(float radius)
{
    // The negated comparison also refuses NaN; infinity needs its own test.
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return "radius " + physics_text::Text(radius) + " must be greater than 0";
    return {};
}
} // namespace

void CircleCollider2D::SetRadius(float radius)
{
    if (const std::string problem = CheckRadius(radius); !problem.empty()) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetRadius: " + problem + "; it stays " + physics_text::Text(_radius));
        return;
    }
    // ShapeChanged reads the stored radius when it rechecks the settings, so the assignment comes
    // first.
    _radius = radius;
    ShapeChanged();
}

std::string CircleCollider2D::CheckSettings() const { return CheckRadius(_radius); }

void CircleCollider2D::BuildShapes(const ShapeFrame2D& frame, std::vector<ConvexShape2D>& shapes) const
{
    ConvexShape2D& circle = shapes.emplace_back();
    circle.center = frame.Apply(Offset());
    // Turning does not alter a circle, so the radius takes only the frame's scale, while the
    // offset is placed as a point.
    circle.radius = frame.ScaleRadius(_radius);
}

} // namespace engine

/*
 * Connects a 2D shape's settings and lifetime to Physics2D: enabling adds the collider, disabling
 * and destruction take it out. Trigger and offset changes go through ShapeChanged, which may
 * request a rebuild, while friction and bounciness are written straight to the live Box2D
 * fixtures. Setters log a refused value and keep the old one. GetBounds builds the shape from the
 * object's present transform but OverlapPoint asks the fixtures, so the two can disagree after a
 * move until the physics catches up.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsText.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

QUOR_REGISTER(Collider2D)
{
    type.Field("isTrigger", &Collider2D::_isTrigger)
        .Field("offset", &Collider2D::_offset)
        .Field("friction", &Collider2D::_friction)
        .Field("bounciness", &Collider2D::_bounciness);
    type.Method("IsTrigger", &Collider2D::IsTrigger)
        .Method("SetIsTrigger", &Collider2D::SetIsTrigger)
        .Method("Offset", &Collider2D::Offset)
        .Method("SetOffset", &Collider2D::SetOffset)
        .Method("Friction", &Collider2D::Friction)
        .Method("SetFriction", &Collider2D::SetFriction)
        .Method("Bounciness", &Collider2D::Bounciness)
        .Method("SetBounciness", &Collider2D::SetBounciness)
        .Method("OverlapPoint", &Collider2D::OverlapPoint);
}

namespace {
std::string CheckMaterial(float friction, float bounciness)
{
    // NaN fails the comparison and is refused; infinity passes it, so it needs the finite test.
    // Bounciness needs none, as its upper limit already shuts infinity out.
    if (!(friction >= 0.0f) || !std::isfinite(friction))
        return "friction " + physics_text::Text(friction) + " must be 0 or more";
    if (!(bounciness >= 0.0f && bounciness <= 1.0f))
        return "bounciness " + physics_text::Text(bounciness) + " must lie between 0 and 1";
    return {};
}
} // namespace

void Collider2D::SetIsTrigger(bool trigger)
{
    // An unchanged flag returns early and spares a rebuild.
    if (_isTrigger == trigger)
        return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset)
{
    if (!shape2d::IsFinite(offset)) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetOffset" + physics_text::Text(offset) +
                   ": the offset must be finite; it stays " + physics_text::Text(_offset));
        return;
    }
    _offset = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction)
{
    if (const std::string problem = CheckMaterial(friction, _bounciness); !problem.empty()) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetFriction: " + problem + "; it stays " + physics_text::Text(_friction));
        return;
    }
    _friction = friction;
    // Friction does not alter the geometry, so existing fixtures are updated in place. With no
    // fixtures the loop does nothing and the stored value remains.
    for (b2Fixture* fixture : _fixtures)
        fixture->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness)
{
    if (const std::string problem = CheckMaterial(_friction, bounciness); !problem.empty()) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetBounciness: " + problem + "; it stays " +
                   physics_text::Text(_bounciness));
        return;
    }
    _bounciness = bounciness;
    for (b2Fixture* fixture : _fixtures)
        fixture->SetRestitution(bounciness);
}

void Collider2D::ShapeChanged()
{
    // A negative index, the initial value, skips the request, so setters can run on a collider
    // that is not registered.
    if (_registryIndex >= 0)
        Physics2D::Current().RequestBuild(*this);
    // Checks every setting, not only the changed one: a valid new size does not make the collider
    // sound while its offset is still infinite.
    _settingsSound = shape2d::IsFinite(_offset) && CheckMaterial(_friction, _bounciness).empty() && CheckSettings().empty();
}

Bounds Collider2D::GetBounds() const
{
    const SceneObject& object = GetSceneObject();
    const Vector3 position = object.Position();
    const Vector3 scale = object.LossyScale();
    // Kept from call to call, so bounds asked every frame allocate nothing.
    thread_local std::vector<ConvexShape2D> shapes;
    shapes.clear();
    // Passing the object's own position, angle and scale makes the pieces come out in world space.
    BuildShapes(ShapeFrame2D::Of(position.XY(), object.ZAngle(), {scale.x, scale.y}), shapes);
    // A shape without pieces gives a box of no size at the object, rather than the infinite
    // corners set below.
    if (shapes.empty())
        return {position, {}};
    Vector2 min{INFINITY, INFINITY}, max{-INFINITY, -INFINITY};
    // Widens the box by r on each side of p: a circle at (1, 0) with radius 0.5 spans x 0.5 to 1.5
    // and y -0.5 to 0.5. Polygon corners use radius 0.
    const auto grow = [&](Vector2 p, float r) {
        min = {std::fmin(min.x, p.x - r), std::fmin(min.y, p.y - r)};
        max = {std::fmax(max.x, p.x + r), std::fmax(max.y, p.y + r)};
    };
    for (const ConvexShape2D& shape : shapes) {
        if (shape.IsCircle())
            grow(shape.center, shape.radius);
        for (Vector2 point : shape.points)
            grow(point, 0.0f);
    }
    return Bounds::FromMinMax({min.x, min.y, position.z}, {max.x, max.y, position.z});
}

Rigidbody2D* Collider2D::AttachedRigidbody() const { return _attachedRigidbody.Get(); }

bool Collider2D::OverlapPoint(Vector2 point) const
{
    // One piece containing the point is enough; a collider without fixtures contains no point.
    for (const b2Fixture* fixture : _fixtures)
        if (fixture->TestPoint({point.x, point.y}))
            return true;
    return false;
}

void Collider2D::Awake()
{
    // Keeps the first problem found, so one message is logged even when several settings are
    // wrong. The subclass's own check comes last.
    std::string problem;
    if (!shape2d::IsFinite(_offset))
        problem = "offset " + physics_text::Text(_offset) + " must be finite";
    if (problem.empty())
        problem = CheckMaterial(_friction, _bounciness);
    if (problem.empty())
        problem = CheckSettings();
    // Records the result for the physics, which is a friend of this class; the bad value itself is
    // left as it was.
    _settingsSound = problem.empty();
    if (!_settingsSound)
        Log::Error(physics_text::PlaceOf(*this) + ": " + problem + "; the collider stays out of the physics until a setter fixes it");
}

void Collider2D::OnEnable() { Physics2D::Current().AddCollider(*this); }

void Collider2D::OnDisable()
{
    // Leaving must not depend on the system still being there, so it is looked up and tested for
    // null, unlike in OnEnable.
    if (auto* physics = World::Current().FindSystem<Physics2D>())
        physics->RemoveCollider(*this);
}

void Collider2D::OnDestroy()
{
    if (auto* physics = World::Current().FindSystem<Physics2D>())
        physics->ColliderDestroyed(*this);
}

} // namespace engine

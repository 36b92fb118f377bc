/*
 * Compares how far a box cast down from a fixed height travels with how far the object lies below
 * that height, and moves the object only if the ground came first. Awake stores the two components
 * the check needs; the check itself runs only when called.
 */
#include "puzzles/DoNotPassThroughGround.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsText.h"
#include "engine/physics/Rigidbody2D.h"

QUOR_REGISTER(DoNotPassThroughGround)
{
    type.Field("_isKinematicAtEnd", &DoNotPassThroughGround::_isKinematicAtEnd)
        .Field("_groundLayerMask", &DoNotPassThroughGround::_groundLayerMask);
    type.Method("PlaceOnGround", &DoNotPassThroughGround::PlaceOnGround);
}

namespace {

// The cast starts at this world height, whatever the object's, and reaches this far down.
constexpr float CastStartY = 1.0f;
constexpr float CastDistance = 5.0f;
constexpr float Clearance = 0.05f;

} // namespace

void DoNotPassThroughGround::Awake()
{
    _collider = GetComponent<engine::Collider2D>();
    _rigidbody = GetComponent<engine::Rigidbody2D>();
    if (!_collider || !_rigidbody)
        engine::Log::Error(engine::physics_text::PlaceOf(*this) +
                           ": needs a Collider2D and a Rigidbody2D on its object; PlaceOnGround does nothing");
}

void DoNotPassThroughGround::PlaceOnGround()
{
    const engine::Collider2D* collider = _collider.Get();
    engine::Rigidbody2D* body = _rigidbody.Get();
    if (!collider || !body)
        return;
    const engine::Vector3 size = collider->GetBounds().Size();
    engine::SceneObject& object = GetSceneObject();
    const engine::Vector3 position = object.Position();
    const engine::RaycastHit2D hit = engine::World::Current().GetSystem<engine::Physics2D>().BoxCast(
        {position.x, CastStartY}, {size.x, size.x}, 0.0f, {0.0f, -1.0f}, CastDistance, _groundLayerMask);
    // An object at y -2 lies 3 below the start, so a hit after 2.5 lifts it and one after 3.2 does
    // not. At or above CastStartY the right side is zero or negative, so nothing moves.
    if (!hit || !(hit.distance < CastStartY - position.y))
        return;
    // Kinematic during the move, so the simulation does not drive the body while it is being
    // placed.
    body->SetIsKinematic(true);
    object.SetPosition({position.x, hit.point.y + size.y * 0.5f + Clearance, position.z});
    body->SetIsKinematic(_isKinematicAtEnd);
}

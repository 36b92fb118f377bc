/*
 * Keeps a body's settings in fields and mirrors them onto a Box2D body while there is one. Awake
 * repairs bad scene data, OnEnable hands the component to Physics2D, and OnDisable saves the
 * velocities before the body is given up. Setters check their value, store it and then pass it to
 * the body, so a value set without a body is not lost. Angles are in degrees here and in radians
 * in Box2D. Many of the calls also wake the components listed in `_sleepers`, which wait for this
 * body.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsText.h"

QUOR_ENUM(engine::RigidbodyType2D, {"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2})

namespace engine {

QUOR_REGISTER(Rigidbody2D)
{
    type.Field("bodyType", &Rigidbody2D::_bodyType)
        .Field("mass", &Rigidbody2D::_mass)
        .Field("gravityScale", &Rigidbody2D::_gravityScale)
        .Field("linearDrag", &Rigidbody2D::_linearDrag)
        .Field("angularDrag", &Rigidbody2D::_angularDrag)
        .Field("freezeRotation", &Rigidbody2D::_freezeRotation)
        .Field("simulated", &Rigidbody2D::_simulated)
        .Field("velocity", &Rigidbody2D::_velocity)
        .Field("angularVelocity", &Rigidbody2D::_angularVelocity);
    type.Method("BodyType", &Rigidbody2D::BodyType)
        .Method("SetBodyType", &Rigidbody2D::SetBodyType)
        .Method("IsKinematic", &Rigidbody2D::IsKinematic)
        .Method("SetIsKinematic", &Rigidbody2D::SetIsKinematic)
        .Method("Velocity", &Rigidbody2D::Velocity)
        .Method("SetVelocity", &Rigidbody2D::SetVelocity)
        .Method("AngularVelocity", &Rigidbody2D::AngularVelocity)
        .Method("SetAngularVelocity", &Rigidbody2D::SetAngularVelocity)
        .Method("GravityScale", &Rigidbody2D::GravityScale)
        .Method("SetGravityScale", &Rigidbody2D::SetGravityScale)
        .Method("Mass", &Rigidbody2D::Mass)
        .Method("SetMass", &Rigidbody2D::SetMass)
        .Method("Simulated", &Rigidbody2D::Simulated)
        .Method("SetSimulated", &Rigidbody2D::SetSimulated)
        .Method("Position", &Rigidbody2D::Position)
        .Method("Rotation", &Rigidbody2D::Rotation)
        .Method("AddForce", &Rigidbody2D::AddForce)
        .Method("AddForceAtPosition", &Rigidbody2D::AddForceAtPosition)
        .Method("AddImpulse", &Rigidbody2D::AddImpulse)
        .Method("AddImpulseAtPosition", &Rigidbody2D::AddImpulseAtPosition)
        .Method("AddTorque", &Rigidbody2D::AddTorque)
        .Method("MovePosition", &Rigidbody2D::MovePosition)
        .Method("MoveRotation", &Rigidbody2D::MoveRotation)
        .Method("Sleep", &Rigidbody2D::Sleep)
        .Method("WakeUp", &Rigidbody2D::WakeUp)
        .Method("IsSleeping", &Rigidbody2D::IsSleeping);
}

namespace {
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// A value outside the enum falls through to a dynamic body, the same choice Awake makes for bad
// data.
b2BodyType ToB2(RigidbodyType2D type)
{
    switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// An enum variable can hold a number that matches none of its names, so the value is compared with
// each known one.
bool KnownType(RigidbodyType2D type)
{
    return type == RigidbodyType2D::Dynamic || type == RigidbodyType2D::Kinematic || type == RigidbodyType2D::Static;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

void Rigidbody2D::Awake()
{
    // Scene data is checked once; each bad setting is named and replaced by its default.
    const std::string place = physics_text::PlaceOf(*this) + ": ";
    if (!KnownType(_bodyType)) {
        Log::Error(place + "bodyType " + std::to_string(static_cast<int>(_bodyType)) +
                   " is none of Dynamic (0), Kinematic (1), Static (2); using Dynamic");
        _bodyType = RigidbodyType2D::Dynamic;
    }
    // Zero is refused along with negative, NaN and infinite values, because ApplyMass gives the
    // body exactly this mass. The drags below do accept 0.
    if (!(_mass > 0.0f) || !std::isfinite(_mass)) {
        Log::Error(place + "mass " + physics_text::Text(_mass) + " must be greater than 0; using 1");
        _mass = 1.0f;
    }
    if (!std::isfinite(_gravityScale)) {
        Log::Error(place + "gravityScale must be a finite number; using 1");
        _gravityScale = 1.0f;
    }
    if (!(_linearDrag >= 0.0f) || !std::isfinite(_linearDrag)) {
        Log::Error(place + "linearDrag " + physics_text::Text(_linearDrag) + " must be 0 or more; using 0");
        _linearDrag = 0.0f;
    }
    if (!(_angularDrag >= 0.0f) || !std::isfinite(_angularDrag)) {
        Log::Error(place + "angularDrag " + physics_text::Text(_angularDrag) + " must be 0 or more; using 0.05");
        _angularDrag = 0.05f;
    }
    // One test covers both values, so a single bad one resets both: a velocity of (3, 0) with a
    // NaN angular velocity ends as zero for each.
    if (!Finite(_velocity) || !std::isfinite(_angularVelocity)) {
        Log::Error(place + "velocity and angularVelocity must be finite; using 0");
        _velocity = {};
        _angularVelocity = 0.0f;
    }
}

void Rigidbody2D::OnEnable()
{
    Physics2D::Current().AddBody(*this);
    WakeSleepers();
}

void Rigidbody2D::OnDisable()
{
    if (!_body)
        return;
    // Kept, so the body moves on as it was when it comes back.
    _velocity = Velocity();
    // Both velocities are read before RemoveBody, because the getters ask the live body. The
    // fields do not follow the simulation and may be out of date until this point.
    _angularVelocity = AngularVelocity();
    // The lookup may find no physics system, and then there is nothing to leave; the sleepers are
    // still woken.
    if (auto* physics = World::Current().FindSystem<Physics2D>())
        physics->RemoveBody(*this);
    WakeSleepers();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    if (!KnownType(type)) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetBodyType(" + std::to_string(static_cast<int>(type)) +
                   "): not a body type; it stays as it was");
        return;
    }
    _bodyType = type;
    // Changing the type makes Box2D recompute the mass from the fixtures, so ApplyMass has to
    // follow to put the configured mass back. Setting the same type again leaves the body alone.
    if (_body && _body->GetType() != ToB2(type)) {
        _body->SetType(ToB2(type));
        ApplyMass();
    }
    WakeSleepers();
}

// False means Dynamic whatever the type was before, so a Static body becomes Dynamic too.
void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// The field is only a fallback for when there is no body; while one exists, its own velocity is
// the current one.
Vector2 Rigidbody2D::Velocity() const { return _body ? FromB2(_body->GetLinearVelocity()) : _velocity; }

void Rigidbody2D::SetVelocity(Vector2 velocity)
{
    if (!Finite(velocity)) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetVelocity" + physics_text::Text(velocity) +
                   ": the velocity must be finite; it stays as it was");
        return;
    }
    // Stored even when a body exists, so the getter has a value to return once there is none.
    _velocity = velocity;
    if (_body)
        _body->SetLinearVelocity(ToB2(velocity));
    WakeSleepers();
}

float Rigidbody2D::AngularVelocity() const
{
    // Converts from Box2D's radians: about 3.14 per second on the body reads as 180 here.
    // SetAngularVelocity does the reverse.
    return _body ? _body->GetAngularVelocity() * Rad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (!std::isfinite(degreesPerSecond)) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetAngularVelocity: the velocity must be finite; it stays as it was");
        return;
    }
    _angularVelocity = degreesPerSecond;
    if (_body)
        _body->SetAngularVelocity(degreesPerSecond * Deg2Rad);
    WakeSleepers();
}

void Rigidbody2D::SetGravityScale(float scale)
{
    if (!std::isfinite(scale)) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetGravityScale: the scale must be finite; it stays " +
                   physics_text::Text(_gravityScale));
        return;
    }
    _gravityScale = scale;
    if (_body) {
        _body->SetGravityScale(scale);
        // Box2D does not wake a body when its gravity scale changes, so a resting body would hang
        // where it is until something else woke it.
        _body->SetAwake(true);
    }
    WakeSleepers();
}

void Rigidbody2D::SetMass(float mass)
{
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetMass(" + physics_text::Text(mass) +
                   "): the mass must be greater than 0; it stays " + physics_text::Text(_mass));
        return;
    }
    _mass = mass;
    // Does nothing without a body; the new mass then just stays in the field.
    ApplyMass();
}

void Rigidbody2D::SetLinearDrag(float drag)
{
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetLinearDrag: the drag must be 0 or more; it stays " +
                   physics_text::Text(_linearDrag));
        return;
    }
    // A change of drag cannot set a resting body moving, so neither the body nor the sleepers are
    // woken. The same holds for the angular drag.
    _linearDrag = drag;
    if (_body)
        _body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag)
{
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error(physics_text::PlaceOf(*this) + ": SetAngularDrag: the drag must be 0 or more; it stays " +
                   physics_text::Text(_angularDrag));
        return;
    }
    _angularDrag = drag;
    if (_body)
        _body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze)
{
    _freezeRotation = freeze;
    if (_body) {
        // When the flag changes, Box2D stops the spin and recomputes the mass from the fixtures,
        // so ApplyMass must come after it.
        _body->SetFixedRotation(freeze);
        ApplyMass();
    }
}

void Rigidbody2D::SetSimulated(bool simulated)
{
    _simulated = simulated;
    // A disabled body takes no part in the simulation but still exists, so `_body` stays set and
    // the getters keep reading from it.
    if (_body)
        _body->SetEnabled(simulated);
    WakeSleepers();
}

Vector2 Rigidbody2D::Position() const
{
    // This is the body's origin, which differs from the centre of mass when the colliders are not
    // centred on it.
    return _body ? FromB2(_body->GetPosition()) : GetSceneObject().Position().XY();
}

float Rigidbody2D::Rotation() const { return _body ? _body->GetAngle() * Rad2Deg : GetSceneObject().ZAngle(); }

Vector2 Rigidbody2D::WorldCenterOfMass() const { return _body ? FromB2(_body->GetWorldCenter()) : Position(); }

// Box2D collects forces until its next step and applies them to dynamic bodies only. Without a
// body, or with a value that is not finite, the force is dropped without a log line rather than
// kept for later.
void Rigidbody2D::AddForce(Vector2 force)
{
    if (_body && Finite(force))
        _body->ApplyForceToCenter(ToB2(force), true);
    WakeSleepers();
}

// The point is in world space. A force that misses the centre of mass also turns the body: (0, 2)
// applied one unit to the right of the centre adds a torque of 2.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 point)
{
    if (_body && Finite(force) && Finite(point))
        _body->ApplyForce(ToB2(force), ToB2(point), true);
    WakeSleepers();
}

// Unlike a force, an impulse changes the velocity at once: 4 on a body of mass 2 adds 2 units per
// second.
void Rigidbody2D::AddImpulse(Vector2 impulse)
{
    if (_body && Finite(impulse))
        _body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    WakeSleepers();
}

// Off the centre of mass this changes the spin as well, unless the rotation is frozen; then only
// the linear part has an effect.
void Rigidbody2D::AddImpulseAtPosition(Vector2 impulse, Vector2 point)
{
    if (_body && Finite(impulse) && Finite(point))
        _body->ApplyLinearImpulse(ToB2(impulse), ToB2(point), true);
    WakeSleepers();
}

void Rigidbody2D::AddTorque(float torque)
{
    // The torque goes to Box2D without conversion, unlike the angular velocities, which are in
    // degrees on this side.
    if (_body && std::isfinite(torque))
        _body->ApplyTorque(torque, true);
    WakeSleepers();
}

void Rigidbody2D::MovePosition(Vector2 position)
{
    if (!Finite(position))
        return;
    // Must run before the flag is set. QueueMove reads both flags to tell whether the body is
    // already queued, so with the flag set first it would never be added.
    QueueMove();
    _hasMovePosition = true;
    // A second call before the move is carried out replaces the target, so the last one wins.
    _movePosition = position;
}

void Rigidbody2D::MoveRotation(float degrees)
{
    if (!std::isfinite(degrees))
        return;
    // The same order matters here. A position and a rotation asked for together share one queue
    // entry.
    QueueMove();
    _hasMoveRotation = true;
    _moveRotation = degrees;
}

void Rigidbody2D::QueueMove()
{
    // A body out of the physics is queued when it joins.
    if (_registryIndex >= 0 && !_hasMovePosition && !_hasMoveRotation)
        Physics2D::Current()._movers.emplace_back(this);
}

// Box2D clears a body's velocities and pending forces when it is put to sleep, so WakeUp does not
// bring the earlier motion back.
void Rigidbody2D::Sleep()
{
    if (_body)
        _body->SetAwake(false);
}

void Rigidbody2D::WakeUp()
{
    if (_body)
        _body->SetAwake(true);
    WakeSleepers();
}

// Without a body the answer is false, so false does not prove that the body is being simulated.
bool Rigidbody2D::IsSleeping() const { return _body && !_body->IsAwake(); }

// Adds the component once, however often it asks, so that it is not woken several times per event.
// Physics2D is told only while this body is registered; otherwise the list just keeps the entry.
void Rigidbody2D::WakeWithBody(const Component& sleeper)
{
    if (std::find(_sleepers.begin(), _sleepers.end(), Handle<Component>(&sleeper)) == _sleepers.end())
        _sleepers.emplace_back(&sleeper);
    if (_registryIndex >= 0)
        Physics2D::Current().BodyWakesSleepers(*this);
}

void Rigidbody2D::WakeSleepers()
{
    // Destroyed components resolve to null and are passed over. Entries stay in the list after the
    // call, so a component is woken again by later events.
    for (const Handle<Component>& handle : _sleepers)
        if (Component* sleeper = handle.Get())
            sleeper->Wake(CallsFixedUpdate);
}

// Gives a dynamic body the configured mass while keeping the shape of its mass distribution. Box2D
// recomputes the mass itself when fixtures, the type or the rotation lock change, which discards
// this result, so it has to run again after such a change.
void Rigidbody2D::ApplyMass()
{
    if (!_body || _body->GetType() != b2_dynamicBody)
        return;
    // The colliders give the centre and the spread of the mass (at density 1); the body's mass setting
    // scales both, as a body with an explicit mass does in a mainstream engine.
    _body->ResetMassData();
    b2MassData data;
    _body->GetMassData(&data);
    // Box2D reports the inertia about the body's origin, so the share caused by the distance to
    // the centre of mass is taken off first.
    const float spread = data.I - data.mass * b2Dot(data.center, data.center);
    // Only the centred part scales with the mass ratio, then the offset share returns with the new
    // mass. For mass 2, inertia 2.5 and a centre 1 away, the spread is 0.5; a configured mass of 4
    // gives 0.5 * 2 + 4 * 1 = 5. A body with no collider mass or with frozen rotation gets 0,
    // which also avoids dividing by zero.
    data.I = spread > 0.0f && data.mass > 0.0f ? spread * (_mass / data.mass) + _mass * b2Dot(data.center, data.center) : 0.0f;
    data.mass = _mass;
    // Box2D asserts the centred inertia it computes back is positive; far from the origin rounding
    // can eat it, and then the body simply does not turn.
    if (data.I - data.mass * b2Dot(data.center, data.center) <= 0.0f)
        data.I = 0.0f;
    // An inertia of 0 tells Box2D that the body cannot be turned, while its mass still counts for
    // linear motion.
    _body->SetMassData(&data);
}

} // namespace engine

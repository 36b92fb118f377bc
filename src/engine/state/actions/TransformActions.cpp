/*
 * Samples an object's transform into state variables. Position and rotation are read afresh by
 * each Step, whereas velocity keeps the previous position and derives speed from the difference.
 * The target is resolved again at each sample, and a sample without an object leaves the variables
 * as they were.
 */
#include "engine/state/actions/TransformActions.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/World.h"

// The numbers follow the order of the enumerators in Space, so a change there has to be made here
// too.
QUOR_ENUM(engine::Space, {"World", 0}, {"Self", 1})

namespace engine {

QUOR_REGISTER(GetPosition)
{
    type.Field("target", &GetPosition::target)
        .Field("space", &GetPosition::space)
        .Field("vector", &GetPosition::vector)
        .Field("x", &GetPosition::x)
        .Field("y", &GetPosition::y)
        .Field("z", &GetPosition::z)
        .Field("everyFrame", &GetPosition::everyFrame);
}

void GetPosition::Step()
{
    const SceneObject* object = target.Resolve(Machine());
    if (!object)
        return;
    const Vector3 position = space == Space::World ? object->Position() : object->LocalPosition();
    if (vector.IsBound())
        vector.Set(position);
    if (x.IsBound())
        x.Set(position.x);
    if (y.IsBound())
        y.Set(position.y);
    if (z.IsBound())
        z.Set(position.z);
}

QUOR_REGISTER(GetRotation)
{
    type.Field("target", &GetRotation::target)
        .Field("space", &GetRotation::space)
        .Field("zAngle", &GetRotation::zAngle)
        .Field("everyFrame", &GetRotation::everyFrame);
}

void GetRotation::Step()
{
    const SceneObject* object = target.Resolve(Machine());
    if (!object)
        return;
    // An angle of -90 becomes 270 after adding 360, while 180 becomes 540 and the outer fmod
    // brings it back to 180.
    const float angle = space == Space::World ? object->ZAngle() : object->LocalZAngle();
    // ZAngle gives (-180, 180]; an editor shows Euler angles in [0, 360). A tiny negative angle would
    // round up to 360 itself, hence the second fmod.
    zAngle.Set(std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f));
}

QUOR_REGISTER(GetVelocity)
{
    type.Field("target", &GetVelocity::target)
        .Field("vector", &GetVelocity::vector)
        .Field("x", &GetVelocity::x)
        .Field("y", &GetVelocity::y);
}

void GetVelocity::OnEnter()
{
    // The starting point for the first update's difference; without it the first speed would
    // include movement from before entry.
    if (const SceneObject* object = target.Resolve(Machine()))
        _last = object->Position();
    Write({});
}

void GetVelocity::OnUpdate()
{
    const SceneObject* object = target.Resolve(Machine());
    if (!object)
        return;
    // Moving from x 2 to 2.5 in a frame of 0.02 seconds gives 0.5 * 50 = 25 units per second.
    const Vector3 position = object->Position();
    // What moved while time stood still does not count in the next frame's speed either.
    if (const float seconds = World::Current().GetTime().deltaTime; seconds > 0.0f)
        Write((position - _last) * (1.0f / seconds));
    // Stored even when deltaTime is 0, which is what keeps paused movement out of the next
    // difference.
    _last = position;
}

void GetVelocity::Write(Vector3 velocity)
{
    if (vector.IsBound())
        vector.Set(velocity);
    if (x.IsBound())
        x.Set(velocity.x);
    if (y.IsBound())
        y.Set(velocity.y);
}

} // namespace engine

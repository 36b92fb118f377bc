#include "engine/state/actions/TransformActions.h"

#include <cmath>

#include "engine/SceneObject.h"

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
    const float angle = space == Space::World ? object->ZAngle() : object->LocalZAngle();
    // ZAngle gives (-180, 180]; an editor shows Euler angles in [0, 360). A tiny negative angle would
    // round up to 360 itself, hence the second fmod.
    zAngle.Set(std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f));
}

} // namespace engine

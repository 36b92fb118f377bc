/*
 * Computes vector variables from other vector settings. The conversions and the quarter turn do
 * their work in Step and keep nothing between steps. Vector3Update keeps its own position: OnEnter
 * fixes the start and direction, which OnUpdate then needs for every step.
 */
#include "actions/VectorActions.h"

#include "engine/World.h"

namespace Quor::Framework {

using engine::Vector2;
using engine::Vector3;

QUOR_REGISTER(GetVector2Ortho)
{
    type.Field("sourceVect2Variable", &GetVector2Ortho::sourceVect2Variable)
        .Field("orthoVect2Variable", &GetVector2Ortho::orthoVect2Variable)
        .Field("everyFrame", &GetVector2Ortho::everyFrame);
}

void GetVector2Ortho::Step()
{
    const Vector2 source = sourceVect2Variable.Get();
    // The source was copied first, so both settings may name the same variable. For example, (3,
    // 1) becomes (-1, 3).
    orthoVect2Variable.Set({-source.y, source.x});
}

QUOR_REGISTER(SetVector2FromVector3)
{
    type.Field("vector2Variable", &SetVector2FromVector3::vector2Variable)
        .Field("vector3Value", &SetVector2FromVector3::vector3Value)
        .Field("everyFrame", &SetVector2FromVector3::everyFrame);
}

QUOR_REGISTER(SetVector3FromVector2)
{
    type.Field("vector3Variable", &SetVector3FromVector2::vector3Variable)
        .Field("vector2Value", &SetVector3FromVector2::vector2Value)
        .Field("everyFrame", &SetVector3FromVector2::everyFrame);
}

QUOR_REGISTER(Vector3Update)
{
    type.Field("fromValue", &Vector3Update::fromValue)
        .Field("toValue", &Vector3Update::toValue)
        .Field("vector3Variable", &Vector3Update::vector3Variable)
        .Field("speed", &Vector3Update::speed)
        .Field("finishEvent", &Vector3Update::finishEvent);
}

void Vector3Update::OnEnter()
{
    _current = fromValue.Get();
    _difference = toValue.Get() - _current;
    const float length = _difference.Magnitude();
    // No difference, no direction: the first frame's step stays put and finishes.
    _direction = length > 0.0f ? _difference * (1.0f / length) : Vector3{};
}

void Vector3Update::OnUpdate()
{
    _current = _current + _direction * (speed.Get() * engine::World::Current().GetTime().deltaTime);
    vector3Variable.Set(_current);
    const Vector3 past = vector3Variable.Get() - toValue.Get();
    // The dot product turns from negative to zero or positive at the target. Going from x = 0 to
    // 10, x = 8 gives 10 * -2 = -20 and goes on; x = 12 gives 10 * 2 = 20 and finishes. A zero
    // difference gives 0, which finishes too.
    if (_difference.x * past.x + _difference.y * past.y + _difference.z * past.z >= 0.0f) {
        Finish();
        Send(finishEvent);
    }
}

} // namespace Quor::Framework

#pragma once

#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"
#include "engine/state/actions/EveryFrameAction.h"

namespace Quor::Framework {

// orthoVect2Variable <- sourceVect2Variable turned a quarter turn counter-clockwise: (-y, x).
class GetVector2Ortho final : public engine::EveryFrameAction {
    QUOR_OBJECT(GetVector2Ortho, engine::StateAction)

public:
    engine::FsmValue<engine::Vector2> sourceVect2Variable{engine::FsmNone};
    engine::FsmValue<engine::Vector2> orthoVect2Variable{engine::FsmNone};

protected:
    void Step() override;
};

// vector2Variable <- (x, y) of vector3Value.
class SetVector2FromVector3 final : public engine::EveryFrameAction {
    QUOR_OBJECT(SetVector2FromVector3, engine::StateAction)

public:
    engine::FsmValue<engine::Vector2> vector2Variable{engine::FsmNone};
    engine::FsmValue<engine::Vector3> vector3Value{engine::FsmNone};

protected:
    void Step() override { vector2Variable.Set(vector3Value.Get().XY()); }
};

// vector3Variable <- (x, y, 0) of vector2Value.
class SetVector3FromVector2 final : public engine::EveryFrameAction {
    QUOR_OBJECT(SetVector3FromVector2, engine::StateAction)

public:
    engine::FsmValue<engine::Vector3> vector3Variable{engine::FsmNone};
    engine::FsmValue<engine::Vector2> vector2Value{engine::FsmNone};

protected:
    void Step() override { vector3Variable.Set(engine::Vector3(vector2Value.Get())); }
};

// Moves vector3Variable from fromValue toward toValue at `speed` units per second of game time, one
// step a frame; finishes, then sends finishEvent, in the frame it reaches or passes toValue. The last
// step is not clamped, so the variable may end up to one step beyond toValue.
class Vector3Update final : public engine::StateAction {
    QUOR_OBJECT(Vector3Update, engine::StateAction)

public:
    engine::FsmValue<engine::Vector3> fromValue{engine::FsmNone};
    engine::FsmValue<engine::Vector3> toValue{engine::FsmNone};
    engine::FsmValue<engine::Vector3> vector3Variable{engine::FsmNone};
    engine::FsmValue<float> speed{1.0f};
    engine::FsmEvent finishEvent;

    void OnEnter() override;
    void OnUpdate() override;

private:
    engine::Vector3 _current;
    engine::Vector3 _difference;
    engine::Vector3 _direction;
};

} // namespace Quor::Framework

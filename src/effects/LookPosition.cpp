/*
 * Each update derives a goal rotation from the gap between two world positions, lets the mode
 * decide how much of that turn to make, and then publishes the rotation actually reached, which
 * may still be short of the goal. Without a target, nothing is turned or published.
 */
#include "effects/LookPosition.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"

namespace Quor::Framework {

QUOR_REGISTER(LookPosition)
{
    type.Field("_objectToFollow", &LookPosition::_objectToFollow)
        .Field("_velocity", &LookPosition::_velocity)
        .Field("_mode", &LookPosition::_mode)
        .Field("_fsm", &LookPosition::_fsm)
        .Field("_fsmRotationVarName", &LookPosition::_fsmRotationVarName);
}

void LookPosition::Update()
{
    engine::SceneObject* self = &GetSceneObject();
    const engine::SceneObject* target = _objectToFollow.Get();
    if (!target) {
        // Limits the warning to one for each loss of the target; finding a target again re-arms
        // it.
        if (!_reportedMissingTarget)
            engine::Log::Warning("LookPosition on '" + Name() +
                                 "': _objectToFollow names no object (unset or destroyed); the object keeps its rotation");
        _reportedMissingTarget = true;
        return;
    }
    _reportedMissingTarget = false;

    const engine::Vector3 gap = target->Position() - self->Position();
    // A target straight above gives 90 degrees, and one at the same position gives 0.
    const engine::Quaternion goal = engine::Quaternion::AngleZ(std::atan2(gap.y, gap.x) * engine::Rad2Deg);
    const float deltaTime = engine::World::Current().GetTime().deltaTime;
    switch (_mode) {
    case FollowMode::Instant:
        self->SetRotation(goal);
        break;
    case FollowMode::Constant:
        // At a velocity of 90 and a frame of 0.02 seconds, the turn is at most 1.8 degrees.
        self->SetRotation(engine::Quaternion::RotateTowards(self->Rotation(), goal, deltaTime * _velocity));
        break;
    default:
        // A velocity of 5 over 0.02 seconds blends by 0.1; a 0.5 second hitch would give 2.5,
        // which the clamp holds at 1 so the turn ends on the goal.
        self->SetRotation(engine::Quaternion::Slerp(self->Rotation(), goal, std::clamp(deltaTime * _velocity, 0.0f, 1.0f)));
        break;
    }

    // Looked up each frame rather than kept: a pointer into the machine would dangle once it is destroyed.
    if (engine::StateMachine* machine = _fsm.Get())
        if (engine::Variable* angle = machine->FindVariable(_fsmRotationVarName, engine::ValueType::Float))
            angle->value = engine::Value(self->Rotation().EulerAngles().z);
}

} // namespace Quor::Framework

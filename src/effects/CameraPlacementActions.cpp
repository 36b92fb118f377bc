/*
 * Carries positions from one camera's surroundings to another's by adding the offset between the
 * two cameras, so that something keeps its place relative to the view. Both actions take that
 * offset from CameraGap, do all their work on entry and finish whether or not it succeeded. One
 * moves an object; the other stores the computed position in a variable and logs both ends.
 */
#include "effects/CameraPlacementActions.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace Quor::Framework {

QUOR_REGISTER(MoveInFrontCamera)
{
    type.Field("targetObject", &MoveInFrontCamera::targetObject)
        .Field("_fromCamera", &MoveInFrontCamera::_fromCamera)
        .Field("_toCamera", &MoveInFrontCamera::_toCamera);
}

QUOR_REGISTER(PositionCamToCam)
{
    type.Field("_srcPosition", &PositionCamToCam::_srcPosition)
        .Field("_storeResult", &PositionCamToCam::_storeResult)
        .Field("_fromCamera", &PositionCamToCam::_fromCamera)
        .Field("_toCamera", &PositionCamToCam::_toCamera);
}

namespace {

// The gap from one camera to the other in x and y; none, reported, when either is missing.
std::optional<engine::Vector3> CameraGap(const engine::StateAction& action,
                                         const engine::FsmValue<engine::Handle<engine::Camera>>& from,
                                         const engine::FsmValue<engine::Handle<engine::Camera>>& to)
{
    const engine::Camera* fromCamera = from.Get().Get();
    const engine::Camera* toCamera = to.Get().Get();
    if (!fromCamera || !toCamera) {
        // When both cameras are missing, only _fromCamera is named.
        engine::Log::Warning(action.Describe() + ": " + (fromCamera ? "_toCamera" : "_fromCamera") +
                             " names no camera; the action finishes without placing anything");
        return std::nullopt;
    }
    const engine::Vector3 a = fromCamera->GetSceneObject().Position();
    const engine::Vector3 b = toCamera->GetSceneObject().Position();
    // Cameras at (0, 0, -10) and (20, 5, -30) give (20, 5, 0): the zero z leaves the depth of
    // whatever is moved unchanged.
    return engine::Vector3{b.x - a.x, b.y - a.y, 0.0f};
}

// As a state machine shows a vector: two decimals a coordinate.
std::string TextOf(engine::Vector3 v)
{
    char text[96];
    // Text for extremely large coordinates is cut to fit the buffer.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

} // namespace

// The cameras are looked up only once the target is found, so a missing target gives a single
// warning. The gap is added to the current position, so a second entry moves the object by the
// same gap again.
void MoveInFrontCamera::OnEnter()
{
    engine::SceneObject* target = targetObject.Resolve(Machine());
    if (!target)
        engine::Log::Warning(Describe() + ": targetObject names no object; the action finishes without moving anything");
    else if (const std::optional<engine::Vector3> gap = CameraGap(*this, _fromCamera, _toCamera))
        target->SetPosition(target->Position() + *gap);
    Finish();
}

// The source is logged before the cameras are checked, so it appears even when nothing is
// computed. Without a gap _storeResult is not written and keeps what it held.
void PositionCamToCam::OnEnter()
{
    engine::Log::Info("Src Pos : " + (_srcPosition.IsNone() ? std::string("None") : TextOf(_srcPosition.Get())));
    if (const std::optional<engine::Vector3> gap = CameraGap(*this, _fromCamera, _toCamera)) {
        const engine::Vector3 result = _srcPosition.Get() + *gap;
        _storeResult.Set(result);
        engine::Log::Info("Dest Pos : " + TextOf(result));
    }
    Finish();
}

} // namespace Quor::Framework

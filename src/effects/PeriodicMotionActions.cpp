/*
 * Moves, fades or turns a scene object every update from a formula of the time since the scene was
 * loaded. On entry each action gets its target from EnterTarget, then keeps a handle to it or its
 * sprite and the value it starts from. Each update fetches the object again through that handle
 * and computes the new value afresh from the start and the time, so no error builds up from frame
 * to frame. A target missing on entry and one that disappears later both end in Lost, which
 * finishes the action. OnUpdate relies on what OnEnter stored, so entry has to come first.
 */
#include "effects/PeriodicMotionActions.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace Quor::Framework {

QUOR_REGISTER(PeriodicMotionAction) { type.Field("objectToMove", &PeriodicMotionAction::objectToMove); }

QUOR_REGISTER(MoveSinus)
{
    type.Field("periodX", &MoveSinus::periodX)
        .Field("amplitudeX", &MoveSinus::amplitudeX)
        .Field("periodY", &MoveSinus::periodY)
        .Field("amplitudeY", &MoveSinus::amplitudeY)
        .Field("useLocal", &MoveSinus::useLocal);
}

QUOR_REGISTER(OpacitySinus)
{
    type.Field("period", &OpacitySinus::period)
        .Field("amplitude", &OpacitySinus::amplitude);
}

QUOR_REGISTER(RotateSinus)
{
    type.Field("period", &RotateSinus::period)
        .Field("amplitude", &RotateSinus::amplitude);
}

QUOR_REGISTER(RotateSteadily)
{
    type.Field("degreesPerSecond", &RotateSteadily::degreesPerSecond)
        .Field("stepSeconds", &RotateSteadily::stepSeconds);
}

engine::SceneObject* PeriodicMotionAction::EnterTarget()
{
    // On null the action has already been finished through Lost, so a caller has only to return,
    // before it stores anything.
    engine::SceneObject* target = objectToMove.Resolve(Machine());
    if (!target)
        Lost("objectToMove names no object");
    return target;
}

void PeriodicMotionAction::Lost(const std::string& what)
{
    engine::Log::Warning(Describe() + ": " + what + "; the action finishes without moving anything");
    Finish();
}

float PeriodicMotionAction::Phase(float period)
{
    if (period == 0.0f)
        return 0.0f;
    const auto sinceLoad = static_cast<float>(engine::World::Current().GetTime().TimeSinceSceneLoad());
    // With a period of 4, one second after loading gives 1 / 4 x 2 pi = pi / 2, where the sine is
    // 1 and the motion is at its peak.
    return sinceLoad / period * std::numbers::pi_v<float> * 2.0f;
}

void PeriodicMotionAction::WarnIfStill(const char* periodName, float period, float amplitude) const
{
    // An amplitude of 0 asks for no motion, so a zero period is then not worth a warning.
    if (period == 0.0f && amplitude > 0.0f)
        engine::Log::Warning(Describe() + ": " + periodName +
                             " is 0, so the motion stays at its start; give it a length in seconds");
}

void MoveSinus::OnEnter()
{
    engine::SceneObject* target = EnterTarget();
    if (!target)
        return;
    _cachedTransform = target;
    // The start is read in the same space that OnUpdate writes in. `useLocal` is read again there,
    // so it has to keep its value while the action runs, or a world position would be written as a
    // local one.
    _startPos = useLocal.Get() ? target->LocalPosition() : target->Position();
    WarnIfStill("periodX", periodX.Get(), amplitudeX.Get());
    WarnIfStill("periodY", periodY.Get(), amplitudeY.Get());
}

void MoveSinus::OnUpdate()
{
    engine::SceneObject* target = _cachedTransform.Get();
    if (!target) {
        Lost("the object it moved is gone");
        return;
    }
    // Cleared on every update, so an axis whose amplitude is no longer above 0 goes back to its
    // start instead of keeping its last offset.
    _deltaMove = {};
    if (amplitudeX.Get() > 0.0f)
        _deltaMove.x = amplitudeX.Get() * std::sin(Phase(periodX.Get()));
    if (amplitudeY.Get() > 0.0f)
        _deltaMove.y = amplitudeY.Get() * std::sin(Phase(periodY.Get()));
    // The position is set from the start, not added to the current one: start x 3 with an offset
    // of 0.5 gives 3.5. Whatever else moves the object meanwhile is overwritten.
    if (useLocal.Get())
        target->SetLocalPosition(_startPos + _deltaMove);
    else
        target->SetPosition(_startPos + _deltaMove);
}

void OpacitySinus::OnEnter()
{
    const engine::SceneObject* target = EnterTarget();
    if (!target)
        return;
    _renderer = target->GetComponent<engine::SpriteRenderer>();
    if (!_renderer) {
        Lost("'" + target->Name() + "' has no SpriteRenderer");
        return;
    }
    // Red, green and blue are written back from this copy on every update, so a tint given to the
    // sprite meanwhile does not last.
    color = _renderer->GetColor();
    WarnIfStill("period", period.Get(), amplitude.Get());
}

void OpacitySinus::OnUpdate()
{
    engine::SpriteRenderer* renderer = _renderer.Get();
    if (!renderer) {
        Lost("the sprite it pulsed is gone");
        return;
    }
    theta = Phase(period.Get());
    // Adding the amplitude keeps the wave from going below 0: with 0.5 it runs from 0 through 0.5
    // to 1. An amplitude of 0 makes the sprite fully transparent, as there is no check for it
    // here.
    alpha = amplitude.Get() * std::sin(theta) + amplitude.Get();
    renderer->SetColor({color.r, color.g, color.b, alpha});
}

void RotateSinus::OnEnter()
{
    engine::SceneObject* target = EnterTarget();
    if (!target)
        return;
    _cachedTransform = target;
    _startRotation = target->LocalRotation().EulerAngles();
    WarnIfStill("period", period.Get(), amplitude.Get());
}

void RotateSinus::OnUpdate()
{
    engine::SceneObject* target = _cachedTransform.Get();
    if (!target) {
        Lost("the object it rocked is gone");
        return;
    }
    // When the amplitude is not above 0 the rotation is left as it is, not put back to the start.
    if (amplitude.Get() > 0.0f)
        target->SetLocalRotation(engine::Quaternion::Euler(
            _startRotation + engine::Vector3{0.0f, 0.0f, amplitude.Get() * std::sin(Phase(period.Get()))}));
}

void RotateSteadily::OnEnter()
{
    engine::SceneObject* target = EnterTarget();
    if (!target)
        return;
    _cachedTransform = target;
    _startRotation = target->LocalRotation().EulerAngles();
}

void RotateSteadily::OnUpdate()
{
    engine::SceneObject* target = _cachedTransform.Get();
    if (!target) {
        Lost("the object it turned is gone");
        return;
    }
    // The angle follows the age of the scene, not the time since entry. At 90 degrees per second,
    // an action entered 10 seconds after loading adds 900 degrees at once, which is 180 after
    // whole turns are dropped.
    double elapsed = engine::World::Current().GetTime().TimeSinceSceneLoad();
    const float step = stepSeconds.Get();
    // Rounding down to a whole number of steps holds the angle between ticks: at 6 degrees per
    // second with a step of 1, 2.7 seconds count as 2 and give 12 degrees.
    if (step > 0.0f)
        elapsed = std::floor(elapsed / step) * step;
    // Whole turns are dropped in double precision, so a long-running scene keeps a fine angle.
    const auto turned = static_cast<float>(std::fmod(elapsed * degreesPerSecond.Get(), 360.0));
    target->SetLocalRotation(engine::Quaternion::Euler(_startRotation + engine::Vector3{0.0f, 0.0f, turned}));
}

} // namespace Quor::Framework

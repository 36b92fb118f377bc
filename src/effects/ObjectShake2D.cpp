/*
 * Entering the state captures the target's rest pose, turns the speed into a blend factor and
 * takes the first step. After that, one per-frame hook, the late one for camera targets, either
 * steps again or restores the pose once the time is up. A step makes a plain or a smoothed move,
 * depending on flags set by GetInterpolation, and then adds the rotation jitter if it is on. The
 * remaining time is shared: the moves run it down, and the curve is read at it.
 */
#include "effects/ObjectShake2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/state/StateMachine.h"

QUOR_ENUM(Quor::Framework::ObjectShake2D::LerpInterpolationType, {"Off", 0}, {"Linear", 1}, {"Quadratic", 2},
          {"EaseIn", 3}, {"EaseOut", 4}, {"Smoothstep", 5}, {"Smootherstep", 6}, {"DeltaTime", 7}, {"SimpleSine", 8},
          {"DoubleSine", 9}, {"DoubleByHalfSine", 10}, {"Curve", 11})

namespace Quor::Framework {

QUOR_REGISTER(ObjectShake2D)
{
    type.Field("targetObject", &ObjectShake2D::targetObject)
        .Field("setTime", &ObjectShake2D::setTime)
        .Field("shakeAmount", &ObjectShake2D::shakeAmount)
        .Field("interpolation", &ObjectShake2D::interpolation)
        .Field("shakeSpeed", &ObjectShake2D::shakeSpeed)
        .Field("lerpCurve", &ObjectShake2D::lerpCurve)
        .Field("rotationAmount", &ObjectShake2D::rotationAmount)
        .Field("exitOnFinish", &ObjectShake2D::exitOnFinish)
        .Field("exit", &ObjectShake2D::exit)
        .Field("loop", &ObjectShake2D::loop);
}

namespace {

constexpr float Pi = 3.1415927f;

float DeltaTime() { return engine::World::Current().GetTime().deltaTime; }

float LevelTime() { return static_cast<float>(engine::World::Current().GetTime().TimeSinceSceneLoad()); }

// The normalised component-wise blend: for the small steps of a jitter it follows the arc closely
// enough, and a factor of 1 lands exactly on `b`'s direction.
engine::Quaternion Blend(engine::Quaternion a, engine::Quaternion b, float factor)
{
    const float f = std::clamp(factor, 0.0f, 1.0f);
    return engine::Quaternion{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f}
        .Normalized();
}

} // namespace

std::string ObjectShake2D::ErrorCheck()
{
    return targetObject.IsNone() && !targetObject.UsesOwner() ? "ObjectShake2D needs a target object" : "";
}

// Has to run before the first step, because ShakeStep chooses its kind of move by the flags set
// here.
float ObjectShake2D::GetInterpolation(float x, LerpInterpolationType type)
{
    using enum LerpInterpolationType;
    const auto smoothed = [this](float factor) {
        lerpOn = true;
        animationCurvebool = false;
        return factor;
    };
    switch (type) {
    case Off:
        lerpOn = false;
        animationCurvebool = false;
        return x;
    // Leaves both flags as they are; their initial values select a smoothed move with a fixed
    // factor.
    case Linear: return x;
    case Quadratic: return smoothed(x * x);
    case EaseIn: return smoothed(1.0f - std::cos(x * Pi * 0.5f));
    case EaseOut: return smoothed(std::sin(x * Pi * 0.5f));
    case Smoothstep: return smoothed(x * x * (3.0f - 2.0f * x));
    case Smootherstep: return smoothed(x * x * x * ((6.0f * x - 15.0f) * x + 10.0f));
    // The qualified name is needed because `using enum` makes plain `DeltaTime` the enumerator
    // here.
    case DeltaTime: return smoothed(Quor::Framework::DeltaTime() * x);
    // The time is sampled when the state is entered, so the factor does not swing during the
    // shake.
    case SimpleSine: return smoothed(std::sin(LevelTime()) * x);
    case DoubleSine: return smoothed(std::sin(LevelTime() / setTime.Get()) * x);
    case DoubleByHalfSine: return smoothed(std::sin(LevelTime() * setTime.Get()) * 1.5f * x);
    case Curve:
        lerpOn = true;
        animationCurvebool = true;
        return x;
    }
    return x;
}

void ObjectShake2D::OnEnter()
{
    engine::SceneObject* target = targetObject.Resolve(Machine());
    _target = target;
    // Kept apart from the live `loop` value, which may change while the state lasts.
    _looping = loop.Get();
    if (!target) {
        // Reported rather than waited on: a state that counts on `exit` still moves on.
        engine::Log::Warning(Owner().Name() + ": ObjectShake2D has no target object; nothing is shaken");
        if (exitOnFinish.Get() && !_looping)
            Send(exit);
        Finish();
        return;
    }
    isCamera = target->GetComponent<engine::Camera>() != nullptr;
    // The pose is local, so a moving parent carries the shake along with it.
    originalPosFirstPass = target->LocalPosition();
    originalPos = originalPosFirstPass.XY();
    OriginalRot = target->LocalRotation();
    newPos = originalPos;
    shakeTime = setTime.Get();
    rotationIntent = rotationAmount.Get();
    // The default speed of 1 gives an input of about 0.033, which Quadratic turns into about
    // 0.0011 and Smoothstep into about 0.0033.
    t = GetInterpolation(std::abs(shakeSpeed.Get() / 30.0f), interpolation);
    // At 0 the plain jitter leaves the timer alone while looping; the smoothed move does not use
    // this factor and runs the timer down either way.
    lerpFactor = _looping ? 0.0f : 1.0f;
    if (rotationAmount.Get() != 0.0f)
        rotation = true;
    _displaced = false;
    // With no time set and no loop this returns at once, and the target is not moved.
    ShakeStep();
}

void ObjectShake2D::OnUpdate()
{
    // This hook and the late one test opposite conditions, so a frame takes one step and is
    // charged to the timer once.
    if (!isCamera)
        FrameStep();
}

void ObjectShake2D::OnLateUpdate()
{
    if (isCamera)
        FrameStep();
}

void ObjectShake2D::OnExit()
{
    // A target already put back is left alone, so anything that has moved it since then keeps its
    // effect.
    if (engine::SceneObject* target = _target.Get(); target && _displaced)
        Restore(*target);
}

void ObjectShake2D::FrameStep()
{
    engine::SceneObject* target = _target.Get();
    if (!target)
        return;
    // The live value decides whether to go on, while the one taken on entry decides about the
    // event: a shake that began looping ends without sending `exit` when `loop` is switched off.
    if (loop.Get() || shakeTime > 0.0f) {
        ShakeStep();
        return;
    }
    // Restored before the event is sent, so whatever `exit` leads to finds the target at rest. If
    // the action does not finish here, this repeats each frame and holds the target there.
    Restore(*target);
    if (exitOnFinish.Get() && !_looping) {
        Send(exit);
        Finish();
    }
}

void ObjectShake2D::ShakeStep()
{
    engine::SceneObject* target = _target.Get();
    if (!target || (shakeTime <= 0.0f && !loop.Get()))
        return;
    if (lerpOn)
        SmoothedMove(*target);
    else
        PlainJitter(*target);
    if (rotation)
        RotationStep(*target);
    _displaced = true;
}

void ObjectShake2D::PlainJitter(engine::SceneObject& target)
{
    // Measured from rest, not from the current position, so the offsets do not add up over time.
    const engine::Vector2 at = originalPos + engine::Random::InsideUnitCircle() * shakeAmount.Get();
    target.SetLocalPosition({at.x, at.y, originalPosFirstPass.z});
    shakeTime -= DeltaTime() * lerpFactor;
}

void ObjectShake2D::SmoothedMove(engine::SceneObject& target)
{
    const engine::Vector2 current = target.LocalPosition().XY();
    const float amount = shakeAmount.Get();
    // A negative amount makes the current position the goal, so the target stays where it is.
    newPos = amount >= 0.0f ? originalPos + engine::Random::InsideUnitCircle() * amount : current;
    // Curves and sine rules can give factors outside 0 to 1; the clamp keeps the move between the
    // current point and the goal.
    const float factor = std::clamp(animationCurvebool ? CurveFactor() : t, 0.0f, 1.0f);
    // With a factor of 0.033, a goal 0.02 away is approached by about 0.0007 before the next frame
    // picks a new one.
    const engine::Vector2 at = current + (newPos - current) * factor;
    target.SetLocalPosition({at.x, at.y, originalPosFirstPass.z});
    shakeTime -= DeltaTime();
}

void ObjectShake2D::RotationStep(engine::SceneObject& target)
{
    newPosRot = target.LocalRotation();
    // A negative rotation amount shakes like a positive one, and the range below stays in order.
    const float amplitude = std::abs(rotationIntent);
    const float r1 = engine::Random::Range(-amplitude, amplitude);
    const float r2 = engine::Random::Range(-amplitude, amplitude);
    const float r3 = engine::Random::Range(-amplitude, amplitude);
    // An amplitude of 0.3 shifts each of the three parts by at most 0.06; normalising makes the
    // result a unit rotation again.
    const engine::Quaternion jittered = engine::Quaternion{OriginalRot.x + 0.2f * r1, OriginalRot.y + 0.2f * r2,
                                                           OriginalRot.z, OriginalRot.w + 0.2f * r3}
                                            .Normalized();
    // Tested before `lerpOn`, which the curve rule also sets; otherwise the blend would use the
    // fixed factor instead of the curve.
    if (animationCurvebool)
        target.SetLocalRotation(Blend(newPosRot, jittered, CurveFactor()));
    else if (lerpOn)
        target.SetLocalRotation(Blend(newPosRot, jittered, t));
    else
        target.SetLocalRotation(jittered);
    // The jitter dies away and stays at rest: a long looping shake never grows it again.
    rotationIntent = engine::MoveTowards(rotationIntent, 0.0f, DeltaTime() * std::abs(t));
}

// Writes the full captured position, z included, and clears the flag so that OnExit does not
// restore a second time.
void ObjectShake2D::Restore(engine::SceneObject& target)
{
    target.SetLocalPosition(originalPosFirstPass);
    target.SetLocalRotation(OriginalRot);
    newPos = target.LocalPosition().XY();
    _displaced = false;
}

// A one-shot shake reads the curve backwards, from `setTime` towards 0. The rotation step reads it
// after the move has lowered the timer, so its value is one frame further along.
float ObjectShake2D::CurveFactor() const { return lerpCurve.Get().Evaluate(shakeTime); }

} // namespace Quor::Framework

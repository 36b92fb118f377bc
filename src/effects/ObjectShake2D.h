#pragma once

#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Shakes one object in its local x-y plane, with a jitter of its rotation, for `setTime` seconds or,
// with `loop`, for as long as the state lasts; then puts it back to the local position and rotation it
// had when the state was entered (its rest pose) and, with `exitOnFinish`, sends `exit`. Leaving the
// state puts a shaking object back to rest as well, so it is never left displaced.
//
// Each frame either jumps to a fresh random point within `shakeAmount` of rest (`Off`: a plain
// jitter) or moves part of the way towards one, by a factor from the chosen interpolation rule of
// |`shakeSpeed`| / 30 (or from `lerpCurve`, read at the remaining shake time, with `Curve`).
// A target that carries a camera is moved after all other per-frame work.
//
// The rotation jitter perturbs the x, y and w parts of the rest rotation's quaternion; the result is
// normalised and set as the local rotation, so the transform holds the full turn. Sprites are drawn
// turned about z only, so on screen the jitter shows only as the slight turn about z it contains,
// not as a tilt.
class ObjectShake2D final : public engine::StateAction {
    QUOR_OBJECT(ObjectShake2D, engine::StateAction)

public:
    enum class LerpInterpolationType {
        Off = 0,
        Linear = 1,
        Quadratic = 2,
        EaseIn = 3,
        EaseOut = 4,
        Smoothstep = 5,
        Smootherstep = 6,
        DeltaTime = 7,
        SimpleSine = 8,
        DoubleSine = 9,
        DoubleByHalfSine = 10,
        Curve = 11,
    };

    engine::FsmTarget targetObject{engine::FsmNone};
    engine::FsmValue<float> setTime{1.0f};
    engine::FsmValue<float> shakeAmount{0.02f};
    LerpInterpolationType interpolation = LerpInterpolationType::Off;
    engine::FsmValue<float> shakeSpeed{1.0f};
    engine::FsmValue<engine::AnimationCurve> lerpCurve;
    engine::FsmValue<float> rotationAmount{0.3f};
    engine::FsmValue<bool> exitOnFinish{false};
    engine::FsmEvent exit;
    engine::FsmValue<bool> loop{false};

    std::string ErrorCheck() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnExit() override;

    // The smoothing factor of rule `type` for input `x`; sets whether the move is smoothed and whether
    // the factor comes from the curve.
    float GetInterpolation(float x, LerpInterpolationType type);

private:
    void FrameStep();
    void ShakeStep();
    void SmoothedMove(engine::SceneObject& target);
    void PlainJitter(engine::SceneObject& target);
    void RotationStep(engine::SceneObject& target);
    void Restore(engine::SceneObject& target);
    float CurveFactor() const;

    engine::Handle<engine::SceneObject> _target;
    bool isCamera = false;
    engine::Vector3 originalPosFirstPass;
    engine::Vector2 originalPos;
    engine::Quaternion OriginalRot;
    engine::Vector2 newPos;
    engine::Quaternion newPosRot;
    float shakeTime = 0.0f;
    float rotationIntent = 0.0f;
    float t = 0.0f;
    bool lerpOn = true;
    bool animationCurvebool = false;
    float lerpFactor = 0.5f;
    bool rotation = false;
    // This entry's loop: no exit is sent while it shakes for ever.
    bool _looping = false;
    // Whether a shake step has moved the target since it was last at rest.
    bool _displaced = false;
};

} // namespace Quor::Framework

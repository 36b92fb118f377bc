#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Idle motions that run as long as their state is active and never finish by themselves. Their phase
// is the game time since the scene was loaded, not since the state was entered, so objects moved by
// the same settings move together. A period of 0 holds the motion at its start (a wave of no length
// has no phase). A target that is missing is reported, and the action finishes so that it cannot hold
// its state.

// The common part: the target, the phase, and what happens when the target is missing.
class PeriodicMotionAction : public engine::StateAction {
    QUOR_OBJECT(PeriodicMotionAction, engine::StateAction)

public:
    engine::FsmTarget objectToMove;

protected:
    PeriodicMotionAction() = default;
    // The target; null when it names no object, which is reported and finishes the action.
    engine::SceneObject* EnterTarget();
    // Reports that `what` is missing and finishes.
    void Lost(const std::string& what);
    // The wave's angle in radians now; 0 for a period of 0, which would divide by zero.
    static float Phase(float period);
    // Warns, on entry, of a period of 0 that holds a motion still.
    void WarnIfStill(const char* periodName, float period, float amplitude) const;
};

// Bobs the target about where it was on entry: amplitudeX x sin(2 pi t / periodX) in x, the same in
// y, each only when its amplitude is above 0; in local space with `useLocal`.
class MoveSinus final : public PeriodicMotionAction {
    QUOR_OBJECT(MoveSinus, PeriodicMotionAction)

public:
    engine::FsmValue<float> periodX;
    engine::FsmValue<float> amplitudeX;
    engine::FsmValue<float> periodY;
    engine::FsmValue<float> amplitudeY;
    engine::FsmValue<bool> useLocal{false};

    void OnEnter() override;
    void OnUpdate() override;

private:
    engine::Handle<engine::SceneObject> _cachedTransform;
    engine::Vector3 _startPos;
    engine::Vector3 _deltaMove;
};

// Pulses the target sprite's opacity: amplitude x sin(2 pi t / period) + amplitude, so from 0 to
// twice the amplitude, keeping the colour it had on entry.
class OpacitySinus final : public PeriodicMotionAction {
    QUOR_OBJECT(OpacitySinus, PeriodicMotionAction)

public:
    engine::FsmValue<float> period;
    engine::FsmValue<float> amplitude;

    void OnEnter() override;
    void OnUpdate() override;

private:
    engine::Handle<engine::SpriteRenderer> _renderer;
    float alpha = 0.0f;
    float theta = 0.0f;
    engine::Color color;
};

// Rocks the target about z around its local angles on entry by amplitude x sin(2 pi t / period)
// degrees, when the amplitude is above 0.
class RotateSinus final : public PeriodicMotionAction {
    QUOR_OBJECT(RotateSinus, PeriodicMotionAction)

public:
    engine::FsmValue<float> period;
    engine::FsmValue<float> amplitude;

    void OnEnter() override;
    void OnUpdate() override;

private:
    engine::Handle<engine::SceneObject> _cachedTransform;
    engine::Vector3 _startRotation;
};

// Turns the target about z from its local angles on entry at a steady `degreesPerSecond` (negative
// turns clockwise, as a clock's hands do). With `stepSeconds` above 0 it turns in steps, once every
// `stepSeconds`, as a ticking second hand does; 0 turns smoothly.
class RotateSteadily final : public PeriodicMotionAction {
    QUOR_OBJECT(RotateSteadily, PeriodicMotionAction)

public:
    engine::FsmValue<float> degreesPerSecond;
    engine::FsmValue<float> stepSeconds;

    void OnEnter() override;
    void OnUpdate() override;

private:
    engine::Handle<engine::SceneObject> _cachedTransform;
    engine::Vector3 _startRotation;
};

} // namespace Quor::Framework

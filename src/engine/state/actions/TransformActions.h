#pragma once

#include "engine/state/actions/EveryFrameAction.h"

namespace engine {

// Where a transform action reads: in the world, or relative to the object's parent.
enum class Space { World, Self };

// Writes `target`'s position (world units) into whichever of `vector`, `x`, `y` and `z` are bound to
// variables.
class GetPosition final : public EveryFrameAction {
    QUOR_OBJECT(GetPosition, StateAction)

public:
    FsmTarget target;
    Space space = Space::World;
    FsmValue<Vector3> vector{FsmNone};
    FsmValue<float> x{FsmNone};
    FsmValue<float> y{FsmNone};
    FsmValue<float> z{FsmNone};

protected:
    void Step() override;
};

// Writes `target`'s rotation about z into `zAngle`: degrees in [0, 360), counter-clockwise.
class GetRotation final : public EveryFrameAction {
    QUOR_OBJECT(GetRotation, StateAction)

public:
    FsmTarget target;
    Space space = Space::World;
    FsmValue<float> zAngle{FsmNone};

    std::string ErrorCheck() override { return zAngle.IsBound() ? "" : "zAngle must name a variable"; }

protected:
    void Step() override;
};

// Writes how fast `target` moves into whichever of `vector`, `x` and `y` are bound: world units per
// second, from its world position's change over each frame, so a body moved by a drag counts as much as
// one moved by physics. 0 on entry; a frame without game time (paused) leaves them as they are, and what moves in it is
// not counted later. Runs
// until its state ends.
class GetVelocity final : public StateAction {
    QUOR_OBJECT(GetVelocity, StateAction)

public:
    FsmTarget target;
    FsmValue<Vector3> vector{FsmNone};
    FsmValue<float> x{FsmNone};
    FsmValue<float> y{FsmNone};

    void OnEnter() override;
    void OnUpdate() override;

private:
    void Write(Vector3 velocity);

    Vector3 _last;
};

} // namespace engine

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

} // namespace engine

#pragma once

#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Placement across two cameras: a point in front of `_fromCamera` shifted by the gap from it to
// `_toCamera` (x and y of their world positions) lands at the same place in front of `_toCamera`.
// Both act when their state is entered and finish; a missing target or camera is reported, and the
// action finishes without acting.

// Moves the target by that gap.
class MoveInFrontCamera final : public engine::StateAction {
    QUOR_OBJECT(MoveInFrontCamera, engine::StateAction)

public:
    engine::FsmTarget targetObject;
    engine::FsmValue<engine::Handle<engine::Camera>> _fromCamera{engine::FsmNone};
    engine::FsmValue<engine::Handle<engine::Camera>> _toCamera{engine::FsmNone};

    void OnEnter() override;
};

// Writes `_srcPosition` shifted by that gap into `_storeResult`, logging both.
class PositionCamToCam final : public engine::StateAction {
    QUOR_OBJECT(PositionCamToCam, engine::StateAction)

public:
    engine::FsmValue<engine::Vector3> _srcPosition{engine::FsmNone};
    engine::FsmValue<engine::Vector3> _storeResult{engine::FsmNone};
    engine::FsmValue<engine::Handle<engine::Camera>> _fromCamera{engine::FsmNone};
    engine::FsmValue<engine::Handle<engine::Camera>> _toCamera{engine::FsmNone};

    void OnEnter() override;
};

} // namespace Quor::Framework

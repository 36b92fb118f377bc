#pragma once

#include "engine/render/Camera.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// cullingMask <- the layer mask of `camera` (its 32 bits as an int: -1 is every layer), when there is
// a camera; finishes either way.
class GetCameraCullingMask final : public engine::StateAction {
    QUOR_OBJECT(GetCameraCullingMask, engine::StateAction)

public:
    engine::FsmValue<engine::Handle<engine::Camera>> camera{engine::FsmNone};
    engine::FsmValue<int> cullingMask{engine::FsmNone};

    void OnEnter() override;
};

// Asks the platform for a full memory collection (engine::CollectMemory); finishes.
class GarbageCollect final : public engine::StateAction {
    QUOR_OBJECT(GarbageCollect, engine::StateAction)

public:
    void OnEnter() override;
};

} // namespace Quor::Framework

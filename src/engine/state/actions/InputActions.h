#pragma once

#include "engine/Input.h"
#include "engine/state/StateAction.h"
#include "engine/state/actions/EveryFrameAction.h"

namespace engine {

// Every frame, in the frame `key` goes down: sends `sendEvent`; `storeResult` (when not none) reads
// whether it went down this frame. Never finishes by itself.
class GetKeyDown final : public StateAction {
    QUOR_OBJECT(GetKeyDown, StateAction)

public:
    Key key = Key::None;
    FsmEvent sendEvent;
    FsmValue<bool> storeResult{FsmNone};

    void OnUpdate() override;
};

// The same for the frame `key` comes up.
class GetKeyUp final : public StateAction {
    QUOR_OBJECT(GetKeyUp, StateAction)

public:
    Key key = Key::None;
    FsmEvent sendEvent;
    FsmValue<bool> storeResult{FsmNone};

    void OnUpdate() override;
};

// storeResult <- whether `key` is held; with `everyFrame`, again every frame.
class GetKey final : public EveryFrameAction {
    QUOR_OBJECT(GetKey, StateAction)

public:
    Key key = Key::None;
    FsmValue<bool> storeResult{FsmNone};

protected:
    void Step() override;
};

} // namespace engine

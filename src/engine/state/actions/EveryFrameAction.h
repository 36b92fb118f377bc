#pragma once

#include "engine/state/StateAction.h"

namespace engine {

// The base of actions that do their work when their state is entered and, with `everyFrame`, again
// every frame; without it they finish after entry.
class EveryFrameAction : public StateAction {
public:
    bool everyFrame = false;

    void OnEnter() override
    {
        Step();
        if (!everyFrame)
            Finish();
    }
    void OnUpdate() override { Step(); }

protected:
    virtual void Step() = 0;
};

} // namespace engine

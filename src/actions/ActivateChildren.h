#pragma once

#include <vector>

#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Gives the children of `targetObject` the active flag `activate`, down to `recursiveDepth` levels
// below them (0: the direct children only; negative: every level), then finishes. The parent itself
// is left as it is. With `resetOnExit`, leaving the state gives exactly the objects switched on entry
// the opposite of the flag they were given then.
class ActivateChildren final : public engine::StateAction {
    QUOR_OBJECT(ActivateChildren, engine::StateAction)

public:
    engine::FsmTarget targetObject{engine::FsmNone};
    engine::FsmValue<bool> activate{true};
    engine::FsmValue<int> recursiveDepth{0};
    bool resetOnExit = false;

    void OnEnter() override;
    void OnExit() override;

private:
    void SetActiveRecursively(engine::SceneObject& go, bool state, int currentDepth);

    // What entry did, for the undo: the flag given and the objects given it, in order.
    bool _setTo = true;
    std::vector<engine::Handle<engine::SceneObject>> _switched;
};

} // namespace Quor::Framework

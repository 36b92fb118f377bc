#pragma once

#include "engine/animation/Animator.h"
#include "engine/state/FsmValue.h"
#include "engine/state/StateAction.h"

namespace Quor::Framework {

// Sets the trigger named `trigger` on the Animator of `targetObject`. Without `waitForTheEnd` it
// finishes at once. Otherwise it waits for the state the trigger leads to and, once that state has
// played through once (its normalized time reaches 1) or the animator has left it, sends
// `finishEvent` and finishes. A wait that cannot end is not begun, and one that is cut short still
// finishes, with a warning and `finishEvent`: when no transition from the current state (or from any
// state) takes the trigger, or when the animator goes away or is switched off. No target or no
// Animator finishes at once.
class SetAnimTriggerEx final : public engine::StateAction {
    QUOR_OBJECT(SetAnimTriggerEx, engine::StateAction)

public:
    engine::FsmTarget targetObject{engine::FsmNone};
    engine::FsmValue<std::string> trigger{engine::FsmNone};
    engine::FsmValue<bool> waitForTheEnd{true};
    engine::FsmEvent finishEvent;

    void OnEnter() override;
    void OnUpdate() override;

private:
    void GiveUp(const std::string& why);

    engine::Handle<engine::Animator> _animator;
    // Full-path hashes: the state the trigger was set in, and the one it led to (0 until entered).
    int _fromState = 0;
    int _playing = 0;
    float _lastTime = 0.0f;
};

} // namespace Quor::Framework

/*
 * Sets an animator trigger and, when asked to, stays active until the state it leads to has
 * played. OnEnter notes the state and time of layer 0, sets the trigger and checks that some
 * transition names it. OnUpdate then works in two phases told apart by _playing, which is 0 until
 * the new state is seen and holds that state's hash afterwards. GiveUp sends the same event as a
 * normal end, so the state machine can go on either way.
 */
#include "actions/AnimationActions.h"

#include <algorithm>

#include "actions/ActionPlace.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace Quor::Framework {

namespace {

// One matching condition is enough, whatever else the transition requires. A true answer means
// that the trigger is named, not that the transition will fire.
bool TakesTrigger(const engine::AnimatorStateTransition& transition, const std::string& trigger)
{
    return std::any_of(transition.conditions.begin(), transition.conditions.end(), [&](const auto& condition) {
        return condition.mode == engine::AnimatorConditionMode::If && condition.parameter == trigger;
    });
}

// Whether a transition out of the animator's current state, or from any state, names the trigger.
bool CanBeTaken(engine::Animator& animator, const std::string& trigger)
{
    const engine::AnimatorController* controller = animator.Controller();
    if (!controller)
        return false;
    const auto takes = [&](const engine::AnimatorStateTransition& t) { return TakesTrigger(t, trigger); };
    const auto& any = controller->AnyStateTransitions();
    if (std::any_of(any.begin(), any.end(), takes))
        return true;
    // A negative index means the state was not found; it must be ruled out before the cast to
    // size_t, which would turn -1 into a huge index.
    const int state = controller->FindState(animator.CurrentStateName());
    if (state < 0)
        return false;
    const auto& own = controller->States()[static_cast<std::size_t>(state)].transitions;
    return std::any_of(own.begin(), own.end(), takes);
}

} // namespace

QUOR_REGISTER(SetAnimTriggerEx)
{
    using A = SetAnimTriggerEx;
    type.Field("targetObject", &A::targetObject)
        .Field("trigger", &A::trigger)
        .Field("waitForTheEnd", &A::waitForTheEnd)
        .Field("finishEvent", &A::finishEvent);
}

void SetAnimTriggerEx::OnEnter()
{
    const engine::SceneObject* target = targetObject.Resolve(Machine());
    engine::Animator* animator = target ? target->GetComponent<engine::Animator>() : nullptr;
    if (!animator) {
        Finish();
        return;
    }
    _animator = *animator;
    // Read before the trigger is set, so OnUpdate compares against the state the animator was in
    // beforehand.
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    _fromState = info.fullPathHash;
    _lastTime = info.normalizedTime;
    // Cleared on each entry, or a hash left from an earlier run would make OnUpdate skip the first
    // phase.
    _playing = 0;
    const std::string name = trigger.Get();
    animator->SetTrigger(name);
    if (!waitForTheEnd.Get())
        Finish();
    else if (!CanBeTaken(*animator, name))
        GiveUp("no transition from state '" + animator->CurrentStateName() + "' or from any state takes the trigger '" +
               name + "', so nothing would end the wait");
}

void SetAnimTriggerEx::OnUpdate()
{
    engine::Animator* animator = _animator.Get();
    if (!animator || !animator->IsActiveAndEnabled()) {
        GiveUp("the Animator went away or was switched off before its state played through");
        return;
    }
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // If the old state stood at 2.4, a reading of 2.5 with the same hash keeps waiting, while 0.1
    // counts as a restart and begins the second phase.
    if (!_playing) {
        // A transition back into the same state restarts it: its time goes back.
        const bool restarted = info.fullPathHash == _fromState && info.normalizedTime < _lastTime;
        _lastTime = info.normalizedTime;
        if (info.fullPathHash == _fromState && !restarted)
            return;
        _playing = info.fullPathHash;
    }
    // Also reached in the frame that first sees the new state, so a state already at 1 or beyond
    // ends the wait at once. Leaving the state early counts as its end.
    if (info.fullPathHash != _playing || info.normalizedTime >= 1.0f) {
        Send(finishEvent);
        Finish();
    }
}

void SetAnimTriggerEx::GiveUp(const std::string& why)
{
    engine::Log::Warning(ActionPlace(*this) + ": " + why + "; finishing now");
    Send(finishEvent);
    Finish();
}

} // namespace Quor::Framework

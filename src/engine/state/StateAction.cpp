#include "engine/state/StateAction.h"

#include "engine/state/StateMachine.h"

namespace engine {

QUOR_REGISTER(StateAction) {}

SceneObject& StateAction::Owner() const { return _machine->GetSceneObject(); }

void StateAction::Send(const FsmEvent& event) const
{
    if (!event.IsNone())
        _machine->SendEvent(event.Get());
}

SceneObject* FsmTarget::Resolve(const StateMachine& machine) const
{
    if (_owner)
        return &machine.GetSceneObject();
    return Get().Get();
}

} // namespace engine

/*
 * Ties an action to its machine: Reset restores the registered settings, Owner and Send go through
 * `_machine`, and FsmTarget::Resolve chooses between the machine's object and the one the setting
 * names.
 */
#include "engine/state/StateAction.h"

#include <cassert>

#include "engine/state/StateMachine.h"

namespace engine {

QUOR_REGISTER(StateAction) {}

void StateAction::Reset()
{
    const TypeInfo& type = GetType();
    const std::vector<const FieldInfo*> fields = type.AllFields();
    if (fields.empty())
        return;
    // Made only when there are fields to copy, so an action without settings needs no default
    // constructor.
    const std::unique_ptr<Object> defaults = type.Create();
    assert(defaults && "Reset: an action with registered settings needs a default constructor to take its defaults from");
    for (const FieldInfo* field : fields)
        field->copy(*this, *defaults);
}

// Works only after StateMachine::AddAction has set `_machine`, so an action's constructor is too
// early for it.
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

/*
 * Matches pickables against a hotspot's two trigger lists and sends state machine events for the
 * outcome. One list holds the entries for an interaction and may yield several matches; the other
 * holds the entries for hovering and yields the first match. Direct and hover events go at once to
 * the hotspot's own state machine, while interaction events go through one routine per matching
 * entry and are sent at the end of the frame. Direct and interaction events first store the
 * hotspot's owner in a variable of the receiving machine, if a suitable one exists.
 */
#include "interaction/Hotspot.h"

#include "interaction/Pickable.h"

namespace Quor::Framework {

QUOR_REGISTER(Hotspot)
{
    // The strings are the registered keys, separate from the C++ names: renaming a member leaves
    // its key alone, while editing a string changes the name it is registered under.
    type.Field("_fsmController", &Hotspot::_fsmController)
        .Field("_activationEvent", &Hotspot::_activationEvent)
        .Field("_activationNoMoreOverEvent", &Hotspot::_activationNoMoreOverEvent)
        .Field("_activationReleaseOverEvent", &Hotspot::_activationReleaseOverEvent)
        .Field("_storeGAOToVariable", &Hotspot::_storeGAOToVariable)
        .Field("_actionTriggers", &Hotspot::_actionTriggers)
        .Field("_overEvent", &Hotspot::_overEvent)
        .Field("_overExitEvent", &Hotspot::_overExitEvent)
        .Field("_overWithAnyPickable", &Hotspot::_overWithAnyPickable)
        .Field("_overForceDropPickable", &Hotspot::_overForceDropPickable)
        .Field("_overForceDropPickableCallback", &Hotspot::_overForceDropPickableCallback)
        .Field("_overTriggers", &Hotspot::_overTriggers)
        .Field("_maskInteractableCursor", &Hotspot::_maskInteractableCursor)
        .Field("_disablePickableOverEffect", &Hotspot::_disablePickableOverEffect)
        .Field("_mobileScaleCoeff", &Hotspot::_mobileScaleCoeff);
    type.Method("OverWithAnyPickable", &Hotspot::OverWithAnyPickable)
        .Method("OverForceDropPickable", &Hotspot::OverForceDropPickable)
        .Method("OverForceDropPickableCallback", &Hotspot::OverForceDropPickableCallback)
        .Method("MaskInteractableCursor", &Hotspot::MaskInteractableCursor)
        .Method("SetMaskInteractableCursor", &Hotspot::SetMaskInteractableCursor)
        .Method("DisablePickableOverEffect", &Hotspot::DisablePickableOverEffect)
        .Method("DirectActivationEvent", &Hotspot::DirectActivationEvent)
        .Method("SetDirectActivationEvent", &Hotspot::SetDirectActivationEvent)
        .Method("NoMoreOverEvent", &Hotspot::NoMoreOverEvent)
        .Method("ReleaseOverEvent", &Hotspot::ReleaseOverEvent)
        .Method("OverEvent", &Hotspot::OverEvent)
        .Method("OverExitEvent", &Hotspot::OverExitEvent)
        .Method("StoreGaoVariable", &Hotspot::StoreGaoVariable)
        .Method("SendDirectActivationEvent", &Hotspot::SendDirectActivationEvent)
        .Method("SendNoMoreOverEvent", &Hotspot::SendNoMoreOverEvent)
        .Method("SendReleaseOverEvent", &Hotspot::SendReleaseOverEvent)
        .Method("SendOverEvent", &Hotspot::SendOverEvent)
        .Method("FSMController", &Hotspot::FSMController)
        .Method("ActionTriggers", &Hotspot::ActionTriggers)
        .Method("OverTriggers", &Hotspot::OverTriggers)
        .Method("CanInteractWith", &Hotspot::CanInteractWith)
        // An empty array where the query says none, since a variable cannot hold "no array".
        .Method("GetInteractionWith",
                [](const Hotspot& hotspot, const Pickable* possibleTrigger) {
                    return hotspot.GetInteractionWith(possibleTrigger).value_or(std::vector<TriggerEvent*>{});
                })
        .Method("CanOverWith", &Hotspot::CanOverWith)
        .Method("GetEventOverWith", &Hotspot::GetEventOverWith)
        .Method("SendInteractionEvent", &Hotspot::SendInteractionEvent)
        .Method("SetFsmVariableWithHotspot", [](Hotspot& hotspot, engine::StateMachine* fsm) {
            // The member function takes a reference, so a null state machine has to be stopped
            // here, before the dereference.
            if (fsm)
                hotspot.SetFsmVariableWithHotspot(*fsm);
        });
}

void Hotspot::Start() { _cachedTransform = Owner(); }

// [SECTION] Queries

bool Hotspot::Names(const TriggerEvent* entry, const Pickable* pickable)
{
    // Matches by identity: the entry must refer to this very pickable object, not one that is
    // merely alike. Null entries in a list are skipped.
    return entry && entry->trigger.Get() == pickable;
}

bool Hotspot::CanInteractWith(const Pickable* possibleTrigger) const
{
    for (const auto& entry : _actionTriggers)
        if (Names(entry.Get(), possibleTrigger))
            return true;
    return false;
}

// Collects matches in list order, repeats included. With entries naming A, B, A, a query for A
// returns the first and third, and a query for C returns nullopt. The vector borrows the entries
// and does not own them.
std::optional<std::vector<TriggerEvent*>> Hotspot::GetInteractionWith(const Pickable* possibleTrigger) const
{
    std::vector<TriggerEvent*> found;
    for (const auto& entry : _actionTriggers)
        if (Names(entry.Get(), possibleTrigger))
            found.push_back(entry.Get());
    // An engaged result therefore holds at least one entry, which lets SendInteractionEvent test
    // only the optional.
    if (found.empty())
        return std::nullopt;
    return found;
}

bool Hotspot::CanOverWith(const Pickable* possibleTrigger) const { return GetEventOverWith(possibleTrigger) != nullptr; }

// Stops at the first match, so list order decides when two entries name the same pickable;
// CanOverWith relies on the null result for "no match".
TriggerEvent* Hotspot::GetEventOverWith(const Pickable* possibleTrigger) const
{
    for (const auto& entry : _overTriggers)
        if (Names(entry.Get(), possibleTrigger))
            return entry.Get();
    return nullptr;
}

// [SECTION] Senders

void Hotspot::SendDirectActivationEvent()
{
    engine::StateMachine* fsm = _fsmController.Get();
    if (!fsm)
        return;
    // Stored before the event goes out, so that whatever reacts to the event can already read this
    // hotspot's owner from the variable.
    SetFsmVariableWithHotspot(*fsm);
    fsm->SendEvent(_activationEvent);
}

// Unlike the direct activation, the three hover senders leave the state machine's variable
// untouched. Without a state machine they do nothing.
void Hotspot::SendNoMoreOverEvent()
{
    if (engine::StateMachine* fsm = _fsmController.Get())
        fsm->SendEvent(_activationNoMoreOverEvent);
}

void Hotspot::SendReleaseOverEvent()
{
    if (engine::StateMachine* fsm = _fsmController.Get())
        fsm->SendEvent(_activationReleaseOverEvent);
}

void Hotspot::SendOverEvent()
{
    if (engine::StateMachine* fsm = _fsmController.Get())
        fsm->SendEvent(_overEvent);
}

// True means that at least one entry matched and its routine was started, not that an event has
// arrived: sending waits for the end of the frame, and a routine can still end without a receiver.
bool Hotspot::SendInteractionEvent(const Pickable* trigger)
{
    const auto entries = GetInteractionWith(trigger);
    if (!entries)
        return false;
    // Every entry's event name is present (a string is never missing), so each one starts a routine.
    for (TriggerEvent* entry : *entries)
        StartRoutine(SendInteractEventRoutine(engine::Handle<TriggerEvent>(entry)));
    return true;
}

void Hotspot::SetFsmVariableWithHotspot(engine::StateMachine& fsm)
{
    // An empty name means that no variable is to be stored.
    if (_storeGAOToVariable.empty())
        return;
    // The variable must already exist with the scene object type; otherwise the machine is left as
    // it is and the caller still sends its event.
    if (fsm.FindVariable(_storeGAOToVariable, engine::ValueType::SceneObject))
        fsm.SetVariable(_storeGAOToVariable, engine::ToValue(Owner()));
}

// Takes a handle by value because the routine outlives the call that started it, and the entry may
// be gone when it resumes.
engine::Routine Hotspot::SendInteractEventRoutine(engine::Handle<TriggerEvent> evt)
{
    // After the drop that caused it has finished and the frame has been drawn.
    co_await engine::EndOfFrame();
    // Resolved only after the wait, so an entry that vanished in the meantime ends the routine
    // quietly.
    const TriggerEvent* entry = evt.Get();
    if (!entry)
        co_return;
    // The entry's own state machine takes precedence and the hotspot's is the fallback, so entries
    // matching one pickable can notify different machines.
    engine::StateMachine* receiver = entry->fsmController.Get();
    if (!receiver)
        receiver = _fsmController.Get();
    if (!receiver)
        co_return;
    SetFsmVariableWithHotspot(*receiver);
    receiver->SendEvent(entry->activationEvent);
}

} // namespace Quor::Framework

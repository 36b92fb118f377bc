#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/state/StateMachine.h"
#include "interaction/InteractableObject.h"
#include "interaction/TriggerEvent.h"

namespace Quor::Framework {

class Pickable;

// A region of the scene that answers the pointer: a 2D collider on the same object, and this
// component, which sends named events into the scene's state machines. The interaction controller
// decides when it is tapped, released or left, and which hotspot a dragged pickable hovers or is
// dropped on; the hotspot only sends.
class Hotspot : public InteractableObject {
    QUOR_OBJECT(Hotspot, InteractableObject)

public:
    bool Interactable() const override { return _interactable; }
    void SetInteractable(bool interactable) override { _interactable = interactable; }

    bool OverWithAnyPickable() const { return _overWithAnyPickable; }
    bool OverForceDropPickable() const { return _overForceDropPickable; }
    bool OverForceDropPickableCallback() const { return _overForceDropPickableCallback; }
    bool MaskInteractableCursor() const { return _maskInteractableCursor; }
    void SetMaskInteractableCursor(bool mask) { _maskInteractableCursor = mask; }
    bool DisablePickableOverEffect() const { return _disablePickableOverEffect; }
    engine::StateMachine* FSMController() const { return _fsmController.Get(); }
    const std::string& DirectActivationEvent() const { return _activationEvent; }
    void SetDirectActivationEvent(std::string event) { _activationEvent = std::move(event); }
    const std::string& NoMoreOverEvent() const { return _activationNoMoreOverEvent; }
    const std::string& ReleaseOverEvent() const { return _activationReleaseOverEvent; }
    const std::string& OverEvent() const { return _overEvent; }
    const std::string& OverExitEvent() const { return _overExitEvent; }
    const std::string& StoreGaoVariable() const { return _storeGAOToVariable; }
    const std::vector<engine::Handle<TriggerEvent>>& ActionTriggers() const { return _actionTriggers; }
    const std::vector<engine::Handle<TriggerEvent>>& OverTriggers() const { return _overTriggers; }

    // [SECTION] Queries about pickables, in list order, without side effects.
    bool CanInteractWith(const Pickable* possibleTrigger) const;
    // The drop entries that name the pickable; nullopt (not an empty list) when none does.
    std::optional<std::vector<TriggerEvent*>> GetInteractionWith(const Pickable* possibleTrigger) const;
    bool CanOverWith(const Pickable* possibleTrigger) const;
    // The first hover entry that names the pickable, or null.
    TriggerEvent* GetEventOverWith(const Pickable* possibleTrigger) const;

    // [SECTION] Senders. Without a state machine of the hotspot's own they send nothing.
    // The tap: the hotspot's object goes into the machine's variable first, then the event.
    void SendDirectActivationEvent();
    void SendNoMoreOverEvent();
    void SendReleaseOverEvent();
    void SendOverEvent();
    // The drop: one routine per entry that names the pickable, each sending its event at the end of
    // the frame. True when at least one started.
    virtual bool SendInteractionEvent(const Pickable* trigger);
    // Writes the hotspot's object into the machine's scene-object variable named by
    // _storeGAOToVariable; a missing variable is skipped silently.
    void SetFsmVariableWithHotspot(engine::StateMachine& fsm);

    void Start() override;

public:
    // Hovering drops the dragged pickable at once.
    bool _overForceDropPickable = false;

private:
    engine::Routine SendInteractEventRoutine(engine::Handle<TriggerEvent> evt);
    static bool Names(const TriggerEvent* entry, const Pickable* pickable);

    engine::Handle<engine::StateMachine> _fsmController;
    std::string _activationEvent;
    std::string _activationNoMoreOverEvent;
    std::string _activationReleaseOverEvent;
    std::string _storeGAOToVariable;
    std::vector<engine::Handle<TriggerEvent>> _actionTriggers;
    std::string _overEvent;
    std::string _overExitEvent;
    bool _overWithAnyPickable = false;
    bool _overForceDropPickableCallback = false;
    std::vector<engine::Handle<TriggerEvent>> _overTriggers;
    bool _maskInteractableCursor = false;
    bool _disablePickableOverEffect = false;
    float _mobileScaleCoeff = 1.0f;
    bool _started = false;
};

} // namespace Quor::Framework

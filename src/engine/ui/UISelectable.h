#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// The base of the controls that accept interaction (buttons, toggles, sliders, scroll bars,
// drop-downs). It hears the pointer entering and leaving, so a control is what the event system
// hovers; a press on it makes it the selected element.
class UISelectable : public Component, public IPointerEnterHandler, public IPointerExitHandler {
    QUOR_OBJECT(UISelectable, Component)

public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Its own flag, enabled on an active object, and no enclosing UIGroup with interactable off.
    bool IsInteractable() const;
    bool IsPointerInside() const { return _pointerInside; }

    void OnPointerEnter(const PointerEventData& pointer) override;
    void OnPointerExit(const PointerEventData& pointer) override;

protected:
    UISelectable() = default;

private:
    bool _interactable = true;
    bool _pointerInside = false;
};

} // namespace engine

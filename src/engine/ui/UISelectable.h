#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// The base of the controls that accept interaction (buttons, toggles, sliders, scroll bars,
// drop-downs). It hears the pointer entering and leaving, so a control is what the event system
// hovers; a press on it makes it the selected element. Each frame it tints the graphic on its object
// with the colour of its state: `disabledColor` when not interactable, `pressedColor` while pressed
// with the pointer over it, `highlightedColor` while the pointer is over it, else `normalColor` (all
// white unless the scene sets them, which leaves the graphic as it is).
class UISelectable : public Component, public IPointerEnterHandler, public IPointerExitHandler {
    QUOR_OBJECT(UISelectable, Component)

public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Its own flag, enabled on an active object, and no enclosing UIGroup with interactable off.
    bool IsInteractable() const;
    bool IsPointerInside() const { return _pointerInside; }

    enum class LookState { Normal, Highlighted, Pressed, Disabled };
    LookState CurrentLook() const;

    void LateUpdate() override;
    void OnPointerEnter(const PointerEventData& pointer) override;
    void OnPointerExit(const PointerEventData& pointer) override;

    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color disabledColor{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    UISelectable() = default;

private:
    bool _interactable = true;
    bool _pointerInside = false;
};

} // namespace engine

#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// The base of the controls that accept interaction (buttons, toggles, sliders, scroll bars,
// drop-downs). It hears the pointer entering and leaving, so a control is what the event system
// hovers; a press on it makes it the selected element. Each frame it gives the graphic on its object
// the look of its state: `disabledColor` when not interactable, `pressedColor` while pressed with the
// pointer over it, `chosenColor` while scene logic marks it chosen (the current one of a set of
// options), `highlightedColor` while the pointer is over it, else `normalColor` (all white unless the
// scene sets them, which leaves the graphic as it is). A UIImage also shows the state's sprite, when
// the scene names one (`pressedSprite`, ...); a state without one shows `normalSprite`, or the
// image's own sprite when that is unnamed too.
class UISelectable : public Component, public IPointerEnterHandler, public IPointerExitHandler {
    QUOR_OBJECT(UISelectable, Component)

public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Its own flag, enabled on an active object, and no enclosing UIGroup with interactable off.
    bool IsInteractable() const;
    bool IsPointerInside() const { return _pointerInside; }

    // A chosen control keeps its chosen look under the pointer, so a phone's finger, which stays where
    // it lifted, does not hide which option is the current one.
    bool Chosen() const { return _chosen; }
    void SetChosen(bool chosen) { _chosen = chosen; }

    enum class LookState { Normal, Highlighted, Pressed, Disabled, Chosen };
    LookState CurrentLook() const;

    void LateUpdate() override;
    void OnPointerEnter(const PointerEventData& pointer) override;
    void OnPointerExit(const PointerEventData& pointer) override;

    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color disabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color chosenColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Image names of the data folder; empty for none.
    std::string normalSprite;
    std::string highlightedSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    std::string chosenSprite;

protected:
    UISelectable() = default;

private:
    void ShowSprite(LookState look);

    bool _interactable = true;
    bool _pointerInside = false;
    bool _chosen = false;
    // The image's own sprite, taken the first time a state's sprite replaces it; and the name shown.
    bool _ownSpriteTaken = false;
    std::string _ownSprite;
    std::string _shownSprite;
};

} // namespace engine

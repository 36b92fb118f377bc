#pragma once

#include "engine/ui/UIEvent.h"
#include "engine/ui/UISelectable.h"

namespace engine {

// Tells its click listeners when it is pressed and released under the pointer while interactable.
class UIButton final : public UISelectable, public IPointerClickHandler {
    QUOR_OBJECT(UIButton, UISelectable)

public:
    UIEvent<>& OnClick() { return _onClick; }
    // Runs the click listeners as a click would, if the button is interactable.
    void Click();

    void OnPointerClick(const PointerEventData& pointer) override;

private:
    UIEvent<> _onClick;
};

} // namespace engine

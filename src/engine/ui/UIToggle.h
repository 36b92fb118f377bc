#pragma once

#include "engine/Handle.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class SceneObject;

// On or off; a click flips it. Its check mark object, if set, is active exactly while it is on.
class UIToggle final : public UISelectable, public IPointerClickHandler {
    QUOR_OBJECT(UIToggle, UISelectable)

public:
    bool IsOn() const { return _isOn; }
    // Listeners hear a change only, and only when `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    UIEvent<bool>& OnValueChanged() { return _onValueChanged; }

    void Awake() override;
    void OnPointerClick(const PointerEventData& pointer) override;

private:
    void ShowCheckmark();

    bool _isOn = false;
    Handle<SceneObject> _checkmark;
    UIEvent<bool> _onValueChanged;
};

} // namespace engine

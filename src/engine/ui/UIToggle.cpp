/*
 * Keeps an on/off state and its check mark object in step: Awake, clicks and SetIsOn all end in
 * ShowCheckmark.
 */
#include "engine/ui/UIToggle.h"

#include "engine/SceneObject.h"

namespace engine {

QUOR_REGISTER(UIToggle)
{
    type.Field("isOn", &UIToggle::_isOn).Field("checkmark", &UIToggle::_checkmark);
    type.Method("IsOn", &UIToggle::IsOn).Method("SetIsOn", &UIToggle::SetIsOn);
}

void UIToggle::Awake() { ShowCheckmark(); }

void UIToggle::SetIsOn(bool on, bool notify)
{
    if (on == _isOn)
        return;
    _isOn = on;
    // The mark changes before listeners run, so they find the state and the scene already
    // agreeing.
    ShowCheckmark();
    if (notify)
        _onValueChanged.Invoke(on);
}

void UIToggle::ShowCheckmark()
{
    if (SceneObject* checkmark = _checkmark.Get())
        checkmark->SetActive(_isOn);
}

void UIToggle::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable())
        SetIsOn(!_isOn);
}

} // namespace engine

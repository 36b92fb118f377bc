#include "engine/ui/UISelectable.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIGroup.h"

namespace engine {

QUOR_REGISTER(UISelectable)
{
    type.Field("interactable", &UISelectable::_interactable)
        .Field("normalColor", &UISelectable::normalColor)
        .Field("highlightedColor", &UISelectable::highlightedColor)
        .Field("pressedColor", &UISelectable::pressedColor)
        .Field("disabledColor", &UISelectable::disabledColor);
    type.Method("Interactable", &UISelectable::Interactable)
        .Method("SetInteractable", &UISelectable::SetInteractable)
        .Method("IsInteractable", &UISelectable::IsInteractable);
}

bool UISelectable::IsInteractable() const
{
    return _interactable && IsActiveAndEnabled() && UIGroup::AllowsInteraction(GetSceneObject());
}

UISelectable::LookState UISelectable::CurrentLook() const
{
    if (!IsInteractable())
        return LookState::Disabled;
    if (!_pointerInside)
        return LookState::Normal;
    const UIEventSystem& events = World::Current().GetSystem<UIEventSystem>();
    return events.PressedObject() == &GetSceneObject() ? LookState::Pressed : LookState::Highlighted;
}

void UISelectable::LateUpdate()
{
    UIGraphic* graphic = GetSceneObject().GetComponent<UIGraphic>();
    if (!graphic)
        return;
    switch (CurrentLook()) {
    case LookState::Normal: graphic->SetTint(normalColor); break;
    case LookState::Highlighted: graphic->SetTint(highlightedColor); break;
    case LookState::Pressed: graphic->SetTint(pressedColor); break;
    case LookState::Disabled: graphic->SetTint(disabledColor); break;
    }
}

void UISelectable::OnPointerEnter(const PointerEventData&) { _pointerInside = true; }

void UISelectable::OnPointerExit(const PointerEventData&) { _pointerInside = false; }

} // namespace engine

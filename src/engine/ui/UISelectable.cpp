#include "engine/ui/UISelectable.h"

#include "engine/SceneObject.h"
#include "engine/ui/UIGroup.h"

namespace engine {

QUOR_REGISTER(UISelectable)
{
    type.Field("interactable", &UISelectable::_interactable);
    type.Method("Interactable", &UISelectable::Interactable)
        .Method("SetInteractable", &UISelectable::SetInteractable)
        .Method("IsInteractable", &UISelectable::IsInteractable);
}

bool UISelectable::IsInteractable() const
{
    return _interactable && IsActiveAndEnabled() && UIGroup::AllowsInteraction(GetSceneObject());
}

void UISelectable::OnPointerEnter(const PointerEventData&) { _pointerInside = true; }

void UISelectable::OnPointerExit(const PointerEventData&) { _pointerInside = false; }

} // namespace engine

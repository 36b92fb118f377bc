#include "engine/ui/UIButton.h"

namespace engine {

QUOR_REGISTER(UIButton) { type.Method("Click", &UIButton::Click); }

void UIButton::Click()
{
    if (IsInteractable())
        _onClick.Invoke();
}

void UIButton::OnPointerClick(const PointerEventData&) { Click(); }

} // namespace engine

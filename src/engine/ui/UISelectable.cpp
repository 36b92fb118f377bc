/*
 * Picks one look for a control each frame and applies it to the graphic on the same object, as a
 * tint and, for an image, a sprite name. The pointer handlers only record whether the pointer is
 * inside; LateUpdate reads that, the flags, the groups and the event system's pressed object.
 * Setters therefore need not refresh anything themselves.
 */
#include "engine/ui/UISelectable.h"

#include "engine/DataNames.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"

namespace engine {

QUOR_REGISTER(UISelectable)
{
    type.Field("interactable", &UISelectable::_interactable)
        .Field("normalColor", &UISelectable::normalColor)
        .Field("highlightedColor", &UISelectable::highlightedColor)
        .Field("pressedColor", &UISelectable::pressedColor)
        .Field("disabledColor", &UISelectable::disabledColor)
        .Field("chosenColor", &UISelectable::chosenColor)
        .Field("chosen", &UISelectable::_chosen)
        .Field("normalSprite", &UISelectable::normalSprite)
        .Field("highlightedSprite", &UISelectable::highlightedSprite)
        .Field("pressedSprite", &UISelectable::pressedSprite)
        .Field("disabledSprite", &UISelectable::disabledSprite)
        .Field("chosenSprite", &UISelectable::chosenSprite);
    type.Method("Interactable", &UISelectable::Interactable)
        .Method("SetInteractable", &UISelectable::SetInteractable)
        .Method("IsInteractable", &UISelectable::IsInteractable)
        .Method("Chosen", &UISelectable::Chosen)
        .Method("SetChosen", &UISelectable::SetChosen);
}
// Runs during static initialisation and registers each of the five sprite fields as holding an
// image name.
[[maybe_unused]] static const bool uISelectableNamesImages = [] {
    for (std::string_view field : {"normalSprite", "highlightedSprite", "pressedSprite", "disabledSprite", "chosenSprite"})
        DataNames::Register({&UISelectable::StaticType(), field, DataName::Image});
    return true;
}();

bool UISelectable::IsInteractable() const
{
    return _interactable && IsActiveAndEnabled() && UIGroup::AllowsInteraction(GetSceneObject());
}

// The order of the tests is the priority: disabled hides everything, a press shows even on a
// chosen control, and chosen wins over highlighted.
UISelectable::LookState UISelectable::CurrentLook() const
{
    if (!IsInteractable())
        return LookState::Disabled;
    // Both halves are needed: a press that began here but was dragged off loses the pressed look,
    // and one that began elsewhere never gives it.
    const bool pressed =
        _pointerInside && World::Current().GetSystem<UIEventSystem>().PressedObject() == &GetSceneObject();
    if (pressed)
        return LookState::Pressed;
    if (_chosen)
        return LookState::Chosen;
    return _pointerInside ? LookState::Highlighted : LookState::Normal;
}

void UISelectable::LateUpdate()
{
    UIGraphic* graphic = GetSceneObject().GetComponent<UIGraphic>();
    if (!graphic)
        return;
    const LookState look = CurrentLook();
    switch (look) {
    case LookState::Normal: graphic->SetTint(normalColor); break;
    case LookState::Highlighted: graphic->SetTint(highlightedColor); break;
    case LookState::Pressed: graphic->SetTint(pressedColor); break;
    case LookState::Disabled: graphic->SetTint(disabledColor); break;
    case LookState::Chosen: graphic->SetTint(chosenColor); break;
    }
    ShowSprite(look);
}

void UISelectable::ShowSprite(LookState look)
{
    const std::string* wanted = &normalSprite;
    switch (look) {
    case LookState::Normal: break;
    case LookState::Highlighted: wanted = &highlightedSprite; break;
    case LookState::Pressed: wanted = &pressedSprite; break;
    case LookState::Disabled: wanted = &disabledSprite; break;
    case LookState::Chosen: wanted = &chosenSprite; break;
    }
    // A state without a sprite of its own falls back to the normal one, which may be empty too.
    if (wanted->empty())
        wanted = &normalSprite;
    UIImage* image = GetSceneObject().GetComponent<UIImage>();
    // Once the own sprite has been recorded an empty name must go on, because that is how the
    // image gets its own sprite back.
    if (!image || (wanted->empty() && !_ownSpriteTaken))
        return; // no state names a sprite (yet): the image keeps its own
    // Must happen before the first replacement, while the image still carries its own name.
    // Starting the shown name from it means that a state naming the same sprite changes nothing.
    if (!_ownSpriteTaken) {
        _ownSpriteTaken = true;
        _ownSprite = image->SpriteName();
        _shownSprite = _ownSprite;
    }
    const std::string& name = wanted->empty() ? _ownSprite : *wanted;
    // Only a change of name resolves the image again.
    if (name != _shownSprite) {
        _shownSprite = name;
        image->SetSpriteName(name);
    }
}

void UISelectable::OnPointerEnter(const PointerEventData&) { _pointerInside = true; }

void UISelectable::OnPointerExit(const PointerEventData&) { _pointerInside = false; }

} // namespace engine

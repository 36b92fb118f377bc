/*
 * Turns a pointer position into a distance along a control's rectangle, for controls that are
 * dragged.
 */
#include "engine/ui/UITrack.h"

#include "engine/ui/UIRect.h"
#include "engine/ui/UISelectable.h"

namespace engine {

std::optional<UITrack> UITrack::Of(const UISelectable& control, bool vertical, Vector2 pointer)
{
    if (!control.IsInteractable())
        return std::nullopt;
    const std::optional<UIPlacement> placement = UIRect::PlacementOf(control.GetSceneObject());
    if (!placement)
        return std::nullopt;
    const Rect& rect = placement->rect;
    // A rectangle at y 50, 200 high, with the pointer at y 80 gives length 200 and pointer 30.
    if (vertical)
        return UITrack{rect.height, pointer.y - rect.y};
    return UITrack{rect.width, pointer.x - rect.x};
}

} // namespace engine

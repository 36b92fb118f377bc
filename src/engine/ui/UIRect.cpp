/*
 * Turns anchors, pivot, position and size into a screen rectangle. PlacementOf climbs to the
 * nearest canvas, then applies Place once per UIRect on the way back down, so each rectangle is
 * computed from its parent's finished one. Nothing is cached: every call repeats the climb.
 */
#include "engine/ui/UIRect.h"

#include "engine/SceneObject.h"
#include "engine/ui/UICanvas.h"

namespace engine {

QUOR_REGISTER(UIRect)
{
    type.Field("anchorMin", &UIRect::_anchorMin)
        .Field("anchorMax", &UIRect::_anchorMax)
        .Field("pivot", &UIRect::_pivot)
        .Field("position", &UIRect::_position)
        .Field("size", &UIRect::_size);
    type.Method("SetAnchorMin", &UIRect::SetAnchorMin)
        .Method("SetAnchorMax", &UIRect::SetAnchorMax)
        .Method("SetPivot", &UIRect::SetPivot)
        .Method("Position", &UIRect::Position)
        .Method("SetPosition", &UIRect::SetPosition)
        .Method("Size", &UIRect::Size)
        .Method("SetSize", &UIRect::SetSize);
}

// With parent (0, 0, 800, 600), scale 2, anchors and pivot (1, 1), position (-10, -10) and size
// (100, 40), the size is (200, 80), the pivot lands at (780, 580) and the result is (580, 500,
// 200, 80).
Rect UIRect::Place(Rect parent, float scale) const
{
    const Vector2 low{parent.x + _anchorMin.x * parent.width, parent.y + _anchorMin.y * parent.height};
    const Vector2 high{parent.x + _anchorMax.x * parent.width, parent.y + _anchorMax.y * parent.height};
    const Vector2 size{high.x - low.x + _size.x * scale, high.y - low.y + _size.y * scale};
    const Vector2 pivot{low.x + (high.x - low.x) * _pivot.x + _position.x * scale,
                        low.y + (high.y - low.y) * _pivot.y + _position.y * scale};
    return {pivot.x - size.x * _pivot.x, pivot.y - size.y * _pivot.y, size.x, size.y};
}

std::optional<UIPlacement> UIRect::PlacementOf(const SceneObject& object)
{
    // Tested before the parent, so a canvas ends the climb even when it is itself nested.
    if (const UICanvas* canvas = object.GetComponent<UICanvas>())
        return UIPlacement{canvas->ScreenRect(), canvas->ScaleFactor()};
    const SceneObject* parent = object.Parent().Get();
    if (!parent)
        return std::nullopt;
    std::optional<UIPlacement> placement = PlacementOf(*parent);
    if (placement)
        if (const UIRect* rect = object.GetComponent<UIRect>())
            placement->rect = rect->Place(placement->rect, placement->scale);
    return placement;
}

} // namespace engine

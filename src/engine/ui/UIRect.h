#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SceneObject;

// Where a user-interface object sits, in screen pixels from the bottom-left, and the canvas scale
// that its sizes and fonts are multiplied by.
struct UIPlacement {
    Rect rect;
    float scale = 1.0f;
};

// Places a user-interface object inside its parent's rectangle (the canvas's, for a child of the
// canvas). Anchors are points of the parent, 0 to 1 from its bottom-left: equal anchors pin the
// object to one point (a corner, the centre), anchors apart stretch it with the parent. The pivot
// (0 to 1 across the object) sits `position` canvas pixels from the anchors' point, and `size`
// canvas pixels are added to the anchors' span: with anchors (1, 1), pivot (1, 1), position
// (-10, -10) and size (100, 40) a button keeps to the top-right corner; with anchors (0, 0) to
// (1, 1) and size (0, 0) a panel fills the screen. An object under a canvas without a UIRect fills
// its parent.
class UIRect final : public Component {
    QUOR_OBJECT(UIRect, Component)

public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor) { _anchorMin = anchor; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor) { _anchorMax = anchor; }
    void SetAnchors(Vector2 min, Vector2 max) { _anchorMin = min, _anchorMax = max; }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { _pivot = pivot; }
    Vector2 Position() const { return _position; }
    void SetPosition(Vector2 position) { _position = position; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

    // This rectangle inside `parent`, both in screen pixels.
    Rect Place(Rect parent, float scale) const;
    // The object's place on the screen; none when no canvas encloses it.
    static std::optional<UIPlacement> PlacementOf(const SceneObject& object);
    std::optional<UIPlacement> Placement() const { return PlacementOf(GetSceneObject()); }

private:
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _position;
    Vector2 _size{100.0f, 100.0f};
};

} // namespace engine

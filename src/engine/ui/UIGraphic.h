#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/HasAlpha.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Renderer;

// Something a canvas draws in its object's rectangle: an image, a texture, text. Graphics are also
// what the pointer hits: the topmost raycast target under it takes the pointer.
class UIGraphic : public Component, public HasAlpha {
    QUOR_OBJECT(UIGraphic, Component)

public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // The colour's alpha, as for sprites; the enclosing groups' alpha multiplies it when drawn.
    float Alpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }
    // A multiplier of the colour the graphic is drawn with, left to its control (the look of a button's
    // state); white leaves the colour as it is.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    Color DrawnColor() const { return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a}; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // Draws into `placement`'s rectangle; `groupAlpha` is the enclosing groups' opacity.
    virtual void DrawUI(Renderer& renderer, const UIPlacement& placement, float groupAlpha) = 0;

protected:
    UIGraphic() = default;
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};

private:
    Color _tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool _raycastTarget = true;
};

} // namespace engine

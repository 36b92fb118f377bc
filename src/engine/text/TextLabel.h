#pragma once

#include <string>

#include "engine/render/Renderable.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"
#include "engine/tween/HasAlpha.h"

namespace engine {

// Text placed in the scene, drawn by cameras in the order of every Renderable. Sizes are world
// units: `fontSize` is the font's size (about the height of a line) and `width` the width lines
// wrap at (0: only at newlines). The glyphs are drawn at the pixel size the camera shows them at,
// so text stays sharp at any zoom, and the image is kept until the text, the style or that size
// changes.
//
// The alignment also places the text on its object's position: left-aligned text starts there,
// centred text is centred on it, right-aligned text ends there; top, middle and bottom likewise.
class TextLabel final : public Renderable, public HasAlpha, public TextSettings {
    QUOR_OBJECT(TextLabel, Renderable)

public:
    TextLabel() : TextSettings(0.5f, TextAlign::Center, TextVerticalAlign::Middle) {}

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }

    // The label's overall opacity, 0 to 1, times the colour's alpha; fades drive it.
    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override { _alpha = alpha; }

    void Awake() override;
    bool HasContent() override { return !Text().empty(); }
    Bounds GetBounds() override;
    void Draw(Renderer& renderer, const Camera& camera) override;

    // How many times the text was laid out and drawn into an image.
    int RenderCount() const { return _cache.RenderCount(); }

private:
    // The image at this many pixels per world unit.
    const TextImage& Image(float pixelsPerUnit);
    Vector2 Pivot() const;

    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    float _alpha = 1.0f;
    float _width = 0.0f;

    TextCache _cache;
    float _pixelsPerUnit = 0.0f; // of the last image
};

} // namespace engine

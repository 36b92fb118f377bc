#pragma once

#include <string>

#include "engine/render/Renderable.h"
#include "engine/text/TextLayout.h"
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
class TextLabel final : public Renderable, public HasAlpha {
    QUOR_OBJECT(TextLabel, Renderable)

public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& Font() const { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    TextAlign Alignment() const { return _alignment; }
    void SetAlignment(TextAlign alignment) { _alignment = alignment; }
    TextVerticalAlign VerticalAlignment() const { return _verticalAlignment; }
    void SetVerticalAlignment(TextVerticalAlign alignment) { _verticalAlignment = alignment; }
    bool RichText() const { return _richText; }
    void SetRichText(bool rich) { _richText = rich; }

    // The label's overall opacity, 0 to 1, times the colour's alpha; fades drive it.
    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override { _alpha = alpha; }

    void Awake() override;
    bool HasContent() override { return !_text.empty(); }
    Bounds GetBounds() override;
    void Draw(Renderer& renderer, const Camera& camera) override;

    // How many times the text was laid out and drawn into an image.
    int RenderCount() const { return _cache.RenderCount(); }

private:
    // The image at this many pixels per world unit.
    const TextImage& Image(float pixelsPerUnit);
    Vector2 Pivot() const;

    std::string _text;
    std::string _font;
    float _fontSize = 0.5f;
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    float _alpha = 1.0f;
    float _width = 0.0f;
    TextAlign _alignment = TextAlign::Center;
    TextVerticalAlign _verticalAlignment = TextVerticalAlign::Middle;
    bool _richText = true;

    TextCache _cache;
    float _pixelsPerUnit = 0.0f; // of the last image
};

} // namespace engine

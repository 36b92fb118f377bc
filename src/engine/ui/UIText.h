#pragma once

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

// Text on the user interface, laid out in its object's rectangle: `fontSize` in canvas pixels,
// lines wrapped at the rectangle's width unless `wrap` is off, aligned inside the rectangle. Text
// that does not fit runs over its edges. Understands the rich-text subset of TextLabel.
class UIText final : public UIGraphic {
    QUOR_OBJECT(UIText, UIGraphic)

public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& Font() const { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlign Alignment() const { return _alignment; }
    void SetAlignment(TextAlign alignment) { _alignment = alignment; }
    TextVerticalAlign VerticalAlignment() const { return _verticalAlignment; }
    void SetVerticalAlignment(TextVerticalAlign alignment) { _verticalAlignment = alignment; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    bool RichText() const { return _richText; }
    void SetRichText(bool rich) { _richText = rich; }

    // The label's overall opacity, times the colour's alpha and the groups'; fades drive it.
    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override { _alpha = alpha; }

    void DrawUI(Renderer& renderer, const UIPlacement& placement, float groupAlpha) override;
    // The text laid out for `placement`, made again only when the text, style or width changed.
    const TextImage& Image(const UIPlacement& placement);
    int RenderCount() const { return _cache.RenderCount(); }

private:
    std::string _text;
    std::string _font;
    float _fontSize = 32.0f;
    float _alpha = 1.0f;
    TextAlign _alignment = TextAlign::Left;
    TextVerticalAlign _verticalAlignment = TextVerticalAlign::Top;
    bool _wrap = true;
    bool _richText = true;
    TextCache _cache;
};

} // namespace engine

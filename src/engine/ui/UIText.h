#pragma once

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

// Text on the user interface, laid out in its object's rectangle: `fontSize` in canvas pixels,
// lines wrapped at the rectangle's width unless `wrap` is off, aligned inside the rectangle. Text
// that does not fit runs over its edges. Understands the rich-text subset of TextLabel.
class UIText final : public UIGraphic, public TextSettings {
    QUOR_OBJECT(UIText, UIGraphic)

public:
    UIText() : TextSettings(32.0f, TextAlign::Left, TextVerticalAlign::Top) {}

    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }

    // The label's overall opacity, times the colour's alpha and the groups'; fades drive it.
    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override { _alpha = alpha; }

    void DrawUI(Renderer& renderer, const UIPlacement& placement, float groupAlpha) override;
    // The text laid out for `placement`, made again only when the text, style or width changed.
    const TextImage& Image(const UIPlacement& placement);
    int RenderCount() const { return _cache.RenderCount(); }

private:
    float _alpha = 1.0f;
    bool _wrap = true;
    TextCache _cache;
};

} // namespace engine

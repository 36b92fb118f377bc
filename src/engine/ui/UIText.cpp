#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/text/Fonts.h"

namespace engine {

QUOR_REGISTER(UIText)
{
    type.Field("text", &UIText::_text)
        .Field("font", &UIText::_font)
        .Field("fontSize", &UIText::_fontSize)
        .Field("alpha", &UIText::_alpha)
        .Field("alignment", &UIText::_alignment)
        .Field("verticalAlignment", &UIText::_verticalAlignment)
        .Field("wrap", &UIText::_wrap)
        .Field("richText", &UIText::_richText);
    type.Method("Text", &UIText::Text)
        .Method("SetText", &UIText::SetText)
        .Method("SetFont", &UIText::SetFont)
        .Method("FontSize", &UIText::FontSize)
        .Method("SetFontSize", &UIText::SetFontSize)
        .Method("Alpha", &UIText::Alpha)
        .Method("SetAlpha", &UIText::SetAlpha);
}

const TextImage& UIText::Image(const UIPlacement& placement)
{
    TextStyle style;
    style.font = _font;
    style.size = _fontSize * placement.scale;
    style.color = _color;
    style.wrapWidth = _wrap ? std::max(0.0f, placement.rect.width) : 0.0f;
    style.align = _alignment;
    style.richText = _richText;
    return _cache.Get(World::Current().GetSystem<Fonts>(), _text, style, "UIText of '" + Name() + "'");
}

void UIText::DrawUI(Renderer& renderer, const UIPlacement& placement, float groupAlpha)
{
    if (_text.empty())
        return;
    const TextImage& image = Image(placement);
    if (!image.texture)
        return;
    const Rect& rect = placement.rect;
    const float w = static_cast<float>(image.width);
    const float h = static_cast<float>(image.height);
    float x = rect.x;
    if (_alignment == TextAlign::Center)
        x = rect.x + (rect.width - w) * 0.5f;
    else if (_alignment == TextAlign::Right)
        x = rect.x + rect.width - w;
    float y = rect.y + rect.height - h;
    if (_verticalAlignment == TextVerticalAlign::Middle)
        y = rect.y + (rect.height - h) * 0.5f;
    else if (_verticalAlignment == TextVerticalAlign::Bottom)
        y = rect.y;
    // Whole pixels keep the glyphs as sharp as FreeType drew them.
    renderer.DrawScreenImage(*image.texture, {}, {std::round(x), std::round(y), w, h},
                             {1.0f, 1.0f, 1.0f, std::clamp(_color.a * _alpha * groupAlpha, 0.0f, 1.0f)});
}

} // namespace engine

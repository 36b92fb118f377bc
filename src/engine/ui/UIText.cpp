/*
 * Places an already laid-out text image inside its rectangle and draws it. DrawUI asks Image for
 * the picture, Image builds a style from the placement and fetches the picture through the cache,
 * and DrawUI then turns the two alignments into a position. The text colour goes into the style,
 * so the draw itself tints white and carries only the combined opacity.
 */
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/text/Fonts.h"

namespace engine {

QUOR_REGISTER(UIText)
{
    TextSettings::Register(type);
    type.Field("alpha", &UIText::_alpha).Field("wrap", &UIText::_wrap);
    type.Method("Alpha", &UIText::Alpha).Method("SetAlpha", &UIText::SetAlpha);
}

const TextImage& UIText::Image(const UIPlacement& placement)
{
    // With wrapping off the width passed is 0, the same value a rectangle of zero or negative
    // width gives.
    const TextStyle style = Style(placement.scale, _color, _wrap ? std::max(0.0f, placement.rect.width) : 0.0f);
    return _cache.Get(World::Current().GetSystem<Fonts>(), Text(), style, "UIText of '" + Name() + "'");
}

void UIText::DrawUI(Renderer& renderer, const UIPlacement& placement, float groupAlpha)
{
    if (Text().empty())
        return;
    const TextImage& image = Image(placement);
    if (!image.texture)
        return;
    const Rect& rect = placement.rect;
    const float w = static_cast<float>(image.width);
    const float h = static_cast<float>(image.height);
    float x = rect.x;
    if (Alignment() == TextAlign::Center)
        x = rect.x + (rect.width - w) * 0.5f;
    else if (Alignment() == TextAlign::Right)
        x = rect.x + rect.width - w;
    // The y axis points up, so top alignment subtracts the image height: a rectangle at y 20, 100
    // high, puts a 30 high image at y 90.
    float y = rect.y + rect.height - h;
    if (VerticalAlignment() == TextVerticalAlign::Middle)
        y = rect.y + (rect.height - h) * 0.5f;
    else if (VerticalAlignment() == TextVerticalAlign::Bottom)
        y = rect.y;
    // Whole pixels keep the glyphs as sharp as FreeType drew them.
    renderer.DrawScreenImage(*image.texture, {}, {std::round(x), std::round(y), w, h},
                             {1.0f, 1.0f, 1.0f, std::clamp(_color.a * _alpha * groupAlpha, 0.0f, 1.0f)});
}

} // namespace engine

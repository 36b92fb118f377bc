/*
 * Draws the chosen part of a texture over the placed rectangle, and nothing while no texture is
 * set.
 */
#include "engine/ui/UIRawImage.h"

#include "engine/render/Renderer.h"

namespace engine {

QUOR_REGISTER(UIRawImage)
{
    type.Field("uvRect", &UIRawImage::_uvRect);
    type.Method("UVRect", &UIRawImage::UVRect).Method("SetUVRect", &UIRawImage::SetUVRect);
}

void UIRawImage::DrawUI(Renderer& renderer, const UIPlacement& placement, float groupAlpha)
{
    if (!_texture)
        return;
    const float w = static_cast<float>(_texture->Width());
    const float h = static_cast<float>(_texture->Height());
    // Fractions become pixels: a 640 by 360 texture with uvRect (0.5, 0, 0.5, 1) gives the source
    // (320, 0, 320, 360).
    const Rect source{_uvRect.x * w, _uvRect.y * h, _uvRect.width * w, _uvRect.height * h};
    Color color = DrawnColor();
    color.a *= groupAlpha;
    renderer.DrawScreenImage(*_texture, source, placement.rect, color);
}

} // namespace engine

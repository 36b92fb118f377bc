/*
 * Draws an image looked up by name on first use, or a plain filled rectangle when there is no
 * sprite. Setting a name only marks the sprite as unresolved; GetSprite, which DrawUI calls, then
 * fetches the texture once.
 */
#include "engine/ui/UIImage.h"

#include "engine/DataNames.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

QUOR_REGISTER(UIImage)
{
    type.Field("sprite", &UIImage::_spriteName);
    type.Method("SetSpriteName", &UIImage::SetSpriteName);
}
[[maybe_unused]] static const bool uIImageNamesImage =
    DataNames::Register({&UIImage::StaticType(), "sprite", DataName::Image});

const Sprite& UIImage::GetSprite()
{
    if (!_resolved) {
        // Set before the lookup, so a name that yields no sprite is not looked up again at every
        // draw.
        _resolved = true;
        if (!_spriteName.empty())
            _sprite = Sprite::FromTexture(
                World::Current().GetSystem<TextureCache>().Get(_spriteName, "UIImage of '" + Name() + "'"));
    }
    return _sprite;
}

void UIImage::SetSprite(Sprite sprite)
{
    _sprite = std::move(sprite);
    // Keeps GetSprite from replacing this sprite with the named one.
    _resolved = true;
}

void UIImage::SetSpriteName(std::string name)
{
    _spriteName = std::move(name);
    _sprite = {};
    _resolved = false;
}

void UIImage::DrawUI(Renderer& renderer, const UIPlacement& placement, float groupAlpha)
{
    Color color = DrawnColor();
    color.a *= groupAlpha;
    if (const Sprite& sprite = GetSprite())
        renderer.DrawScreenImage(*sprite.texture, sprite.PixelRegion(), placement.rect, color);
    else
        renderer.FillScreenRect(placement.rect, color);
}

} // namespace engine

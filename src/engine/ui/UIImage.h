#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

// A sprite stretched over its rectangle and tinted by the colour; without a sprite, the rectangle
// filled with the colour (a panel, a fade overlay).
class UIImage final : public UIGraphic {
    QUOR_OBJECT(UIImage, UIGraphic)

public:
    const Sprite& GetSprite();
    void SetSprite(Sprite sprite);
    // An image of the data folder, by name (see TextureCache::Get).
    void SetSpriteName(std::string name);
    // The name the sprite was set by; empty for a sprite set by code or none.
    const std::string& SpriteName() const { return _spriteName; }

    void DrawUI(Renderer& renderer, const UIPlacement& placement, float groupAlpha) override;

private:
    std::string _spriteName;
    Sprite _sprite;
    bool _resolved = false;
};

} // namespace engine

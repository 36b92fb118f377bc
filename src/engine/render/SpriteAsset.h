#pragma once

#include <string>

#include "engine/Asset.h"
#include "engine/render/Sprite.h"

namespace engine {

// A sprite declared in a scene file's assets: an image of the data folder, the region of it to show,
// its pixels per unit and its pivot. Sprite renderers point at it with their "spriteAsset" setting.
class SpriteAsset final : public Asset {
    QUOR_OBJECT(SpriteAsset, Asset)

public:
    // The image is read on the first call, through the world's TextureCache.
    const Sprite& GetSprite();

private:
    std::string _file;
    Rect _region;
    float _pixelsPerUnit = Sprite::DefaultPixelsPerUnit;
    Vector2 _pivot{0.5f, 0.5f};
    Sprite _sprite;
    bool _loaded = false;
};

} // namespace engine

#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/render/Texture.h"

namespace engine {

// A whole image of the data folder declared in a scene file's assets, for settings that take a
// texture rather than a sprite (a cursor image, say).
class TextureAsset final : public Asset {
    QUOR_OBJECT(TextureAsset, Asset)

public:
    // The image is read on the first call, through the world's TextureCache; one that cannot be read
    // gives the cache's placeholder (the error is logged there), never null.
    const std::shared_ptr<Texture>& GetTexture();

private:
    std::string _file;
    std::shared_ptr<Texture> _texture;
};

} // namespace engine

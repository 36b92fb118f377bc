/*
 * Registers the asset's file setting and fetches its texture on first use, holding it afterwards
 * so later calls skip the cache.
 */
#include "engine/render/TextureAsset.h"

#include "engine/World.h"
#include "engine/render/TextureCache.h"

namespace engine {

QUOR_REGISTER(TextureAsset) { type.Field("file", &TextureAsset::_file); }

const std::shared_ptr<Texture>& TextureAsset::GetTexture()
{
    if (!_texture)
        _texture = World::Current().GetSystem<TextureCache>().Get(_file, "TextureAsset '" + Name() + "'");
    return _texture;
}

} // namespace engine

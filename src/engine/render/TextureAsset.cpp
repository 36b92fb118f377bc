#include "engine/render/TextureAsset.h"

#include "engine/DataNames.h"
#include "engine/World.h"
#include "engine/render/TextureCache.h"

namespace engine {

QUOR_REGISTER(TextureAsset) { type.Field("file", &TextureAsset::_file); }
[[maybe_unused]] static const bool textureAssetNamesImage =
    DataNames::Register({&TextureAsset::StaticType(), "file", DataName::Image});

const std::shared_ptr<Texture>& TextureAsset::GetTexture()
{
    if (!_texture)
        _texture = World::Current().GetSystem<TextureCache>().Get(_file, "TextureAsset '" + Name() + "'");
    return _texture;
}

} // namespace engine

/*
 * Describes a sprite by registered data fields and builds the Sprite from them on the first
 * GetSprite call, which later calls return unchanged.
 */
#include "engine/render/SpriteAsset.h"

#include "engine/DataNames.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/TextureCache.h"

namespace engine {

QUOR_REGISTER(SpriteAsset)
{
    type.Field("file", &SpriteAsset::_file)
        .Field("region", &SpriteAsset::_region)
        .Field("pixelsPerUnit", &SpriteAsset::_pixelsPerUnit)
        .Field("pivot", &SpriteAsset::_pivot);
}
[[maybe_unused]] static const bool spriteAssetNamesImage =
    DataNames::Register({&SpriteAsset::StaticType(), "file", DataName::Image});

const Sprite& SpriteAsset::GetSprite()
{
    if (!_loaded) {
        // Set before the work, so a bad density or a missing image is not tried again on later
        // calls.
        _loaded = true;
        // Written as a negated comparison so that NaN is replaced too, along with 0 and negatives.
        if (!(_pixelsPerUnit > 0.0f)) {
            Log::Error("SpriteAsset '" + Name() + "': pixelsPerUnit must be above 0, not " + std::to_string(_pixelsPerUnit) +
                       "; using 100");
            _pixelsPerUnit = Sprite::DefaultPixelsPerUnit;
        }
        auto texture = World::Current().GetSystem<TextureCache>().Get(_file, "SpriteAsset '" + Name() + "'");
        _sprite = Sprite::FromTexture(std::move(texture), _pixelsPerUnit, _pivot, _region);
    }
    return _sprite;
}

} // namespace engine

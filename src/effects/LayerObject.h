#pragma once

#include "engine/Asset.h"
#include "engine/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace Quor::Framework {

// One sprite of a ChangeLayerOnTrigger and the sorting layers it moves between; a scene file writes
// each in place in the component's list. Layers are ids: places in the game's list of sorting
// layers ("Default" is 0).
class LayerObject final : public engine::Asset {
    QUOR_OBJECT(LayerObject, engine::Asset)

public:
    engine::Handle<engine::SpriteRenderer> sprite;
    // The layer while something touches the trigger.
    int enterLayerId = 0;
    // The layer once nothing does; the sprite's own layer when the component wakes replaces it.
    int exitLayerId = 0;
};

} // namespace Quor::Framework

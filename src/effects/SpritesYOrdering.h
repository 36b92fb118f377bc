#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Quor::Framework {

// Draws a fixed set of sprites lower on the screen in front of those higher up: every frame they are
// sorted by world y, highest first, and take orders in layer 0, 1, 2, ... in that order. The sort is
// stable, so sprites at equal heights keep the order they had the frame before (at first, their order
// in `_spritesToOrder`) and never swap from frame to frame. Sorting layers are left alone: the sprites
// are meant to share one.
class SpritesYOrdering final : public engine::Component {
    QUOR_OBJECT(SpritesYOrdering, engine::Component)

public:
    struct LayerObject {
        engine::Handle<engine::SpriteRenderer> rend;
        engine::Handle<engine::SceneObject> trans; // the renderer's object, whose world y is compared
    };

    const std::vector<LayerObject>& OrderedList() const { return _orderedList; }

    void Awake() override;
    void Update() override;

private:
    // Scene data: the renderers to order; a record's transform is its renderer's object.
    std::vector<engine::Handle<engine::SpriteRenderer>> _spritesToOrder;
    std::vector<LayerObject> _orderedList;
};

} // namespace Quor::Framework

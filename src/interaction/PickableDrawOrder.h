#pragma once

#include <cstddef>
#include <vector>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "interaction/Pickable.h"

namespace Quor::Framework {

// The draw order of a scene's pickables: one running number sets both a pickable sprite's order in its
// sorting layer and its depth, so the pickable drawn in front is also the one picked first. The
// interaction controller owns it for the scene's lifetime.
class PickableDrawOrder {
public:
    // Registers a pickable's renderer and brings it in front of every pickable so far.
    void AddToOrderList(engine::Handle<engine::SpriteRenderer> renderer);
    // Brings a pickable to the front, whether or not it takes part in the ordering.
    void MovePickableToFront(engine::Handle<Pickable> pickable);
    // Order number OrderMax: the renderer's order in its layer, and the local z of `transform`.
    void BringToFront(engine::SpriteRenderer& renderer, engine::SceneObject& transform);
    // The number the next renderer brought to the front receives.
    int OrderMax() const { return _orderMax; }
    std::size_t OrderListSize() const { return _pickableOrderList.size(); }

private:
    void TryToReorganizeOrderList();

    // Every registered renderer in registration order; one registered twice is listed twice.
    std::vector<engine::Handle<engine::SpriteRenderer>> _pickableOrderList;
    int _orderMax = 0;
};

} // namespace Quor::Framework
